#pragma once
// The outside services behind the screens' requests (see ServiceLinks).
#include "game/control/ServiceLinks.h"

class GameServiceLinks : public ServiceLinks {
  public:
    static GameServiceLinks& Get();

    void ShowLeaderBoard() override;
    bool OpenURL(std::string_view url) override;
    void ConsentSwitchChanged() override;
    void RecheckConsent() override;
    void AskForRating() override;
};
