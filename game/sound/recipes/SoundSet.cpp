/*
 * Maps the names game code asks for to the recipes that make them, in the engine's sound bank. A
 * lookup through clip installs the set first, so its callers need no set-up order of their own.
 */
#include "game/sound/recipes/SoundSet.h"

#include <mutex>

#include "engine/audio/SoundBank.h"
#include "game/sound/recipes/Effects.h"
#include "game/sound/recipes/Music.h"

namespace sounds {

// Hands over the functions, not their results, so nothing is synthesised here. The last argument,
// true, marks the loops.
void addGameSounds(eng::SoundBank& bank) {
    bank.add("Button", button);
    bank.add("Beep", beep);
    bank.add("CarCrash", carCrash);
    bank.add("PopUpVanish", popUpVanish);
    bank.add("DoorOpen", doorOpen);
    bank.add("DoorClose", doorClose);
    bank.add("CarSelection", carSelection);
    bank.add("CarUnlock", carUnlock);
    bank.add("DropOff", dropOff);
    bank.add("PickUp", pickUp);
    bank.add("MoneyCollect", moneyCollect);
    bank.add("Finish", finish);
    bank.add("Money", money);
    bank.add("PickUpPanel", pickUpPanel);
    bank.add("RewardedButton", rewardedButton);
    bank.add("FireWork", fireWork);
    bank.add("TrainHorn", trainHorn);
    bank.add("TrainRumble", trainRumble, true);
    bank.add("Countdown", countdown, true);
    bank.add("Music", musicLoop, true);
    bank.add("MusicCalm", musicCalm, true);
}

void installGameSounds() {
    // Threads that arrive together wait until the first has added everything.
    static std::once_flag once;
    std::call_once(once, [] { addGameSounds(eng::SoundBank::standard()); });
}

eng::ClipPtr clip(std::string_view name) {
    installGameSounds();
    return eng::SoundBank::standard().get(name);
}

}  // namespace sounds
