/*
 * Fills a bank with the game's sounds, pairing each name with the function that makes it. Only the
 * functions are handed over, so no samples are made here. Names must match what callers ask for
 * exactly, because the bank returns null for one it does not know.
 */
#include "engine/audio/sounds/GameSounds.h"

#include "engine/audio/SoundBank.h"
#include "engine/audio/sounds/Effects.h"
#include "engine/audio/sounds/Music.h"

namespace eng {

void addGameSounds(SoundBank& bank) {
    using namespace sounds;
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
    // The true here marks a clip made to repeat; left out, it defaults to false.
    bank.add("TrainRumble", trainRumble, true);
    bank.add("Countdown", countdown, true);
    bank.add("Music", musicLoop, true);
    bank.add("MusicCalm", musicCalm, true);
}

}  // namespace eng
