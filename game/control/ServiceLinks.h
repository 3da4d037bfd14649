#pragma once
// What the screens below the outside services ask of them: the leaderboard screen, a web page,
// the consent checks a switch or a panel starts, and the rating panel. The services implement it
// and the game scene wires it; with none wired (tests of a screen alone) every call is dropped.
#include <string_view>

class ServiceLinks {
  public:
    virtual ~ServiceLinks() = default;

    // The leaderboard button: show the leaderboard (signing in first when needed).
    virtual void ShowLeaderBoard() = 0;
    // Opens a web page in the browser; only http and https addresses are opened.
    virtual bool OpenURL(std::string_view url) = 0;
    // A consent switch changed: consent is withdrawn until the player accepts again.
    virtual void ConsentSwitchChanged() = 0;
    // The level's screen or its result panel was shown: a switch still off withdraws consent again.
    virtual void RecheckConsent() = 0;
    // The result panel decided it is time to ask for a rating.
    virtual void AskForRating() = 0;

    // The links in use, or null.
    static ServiceLinks* Current() { return current_; }
    static void SetCurrent(ServiceLinks* links) { current_ = links; }

  private:
    static inline ServiceLinks* current_ = nullptr;
};
