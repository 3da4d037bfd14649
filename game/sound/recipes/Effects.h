#pragma once
// Recipes of the game's sound effects, one function a sound.
#include "engine/audio/Signal.h"

namespace sounds {

using eng::Signal;

Signal button();
Signal beep();
Signal carCrash();
Signal popUpVanish();
Signal doorOpen();
Signal doorClose();
Signal carSelection();
Signal carUnlock();
Signal dropOff();
Signal pickUp();
Signal moneyCollect();
Signal finish();
Signal money();
Signal pickUpPanel();
Signal rewardedButton();
Signal fireWork();
Signal trainHorn();
// Loops.
Signal trainRumble();
Signal countdown();

// Every effect ends this way: no offset, a clean start and end, the loudest sample at peakDb.
Signal& finishEffect(Signal& s, float peakDb);

}  // namespace sounds
