/*
 * Sets up a panel's car buttons from the stored ownership, video counts and choice, and runs the
 * random draw over its locked normal cars. RepresentButtonForFirstTime has to run first: it gives
 * the buttons their ids and fills LockedCar, which later refreshes do not rebuild. A draw goes
 * from UnlockRandomCar through delayed drawStep calls to finishDraw, which stores the result and
 * then refreshes the garage. UnlockCar grants nothing itself: it chooses a car that may be used,
 * or asks for a video.
 */
#include "game/ui/garage/SubGarageControl.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Remapper.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "game/data/GarageLayout.h"
#include "game/data/StoreKey.h"
#include "game/ui/garage/ButtonControl.h"
#include "game/ui/garage/GarageControl.h"
#include "game/ui/garage/GarageServices.h"
#include "game/ui/garage/SelectedCarPanelControl.h"
#include "game/ui/menus/HomePanelControl.h"

namespace {

bool selected(const eng::Store& s, std::string_view type, int id) {
    return s.getString(StoreKey::CarType) == type && s.getInt(StoreKey::CarId) == id;
}

}  // namespace

int SubGarageControl::DrawSteps(int count) {
    // Two locked cars give 10 highlights; four or more give the full 20.
    return std::min(kStepsPerCar * count, kMaxSteps);
}

void SubGarageControl::RepresentButtonForFirstTime() {
    eng::Store& s = eng::store();
    eng::Store::Batch mend(s);  // the video counts this panel starts, in one write
    LockedCar.clear();
    // i counts buttons and IndexMin + i is the car id: with IndexMin 10, button 2 shows car 12.
    // The loop ends at the shorter of the id range and the button list, and a null button's car
    // never enters LockedCar.
    for (int i = 0; IndexMin + i < IndexMax && i < static_cast<int>(CarButtons.size()); ++i) {
        ButtonControl* b = CarButtons[static_cast<size_t>(i)].get();
        if (!b) continue;
        const int id = IndexMin + i;
        b->CarId = id;
        b->SGC = this;
        b->SCPC = SCPC;
        if (Normal) {
            // Car 0 counts as owned even without a store entry, so it never becomes a prize of the
            // draw.
            if (s.getInt(StoreKey::NormalCar(id)) != 1 && id != 0) {
                LockedCar.push_back(i);
                b->isUnlocked = false;
            } else {
                b->isUnlocked = true;
                b->isSelected = selected(s, StoreKey::NormalCarType, id);
            }
        } else if (Video) {
            if (s.getInt(StoreKey::VideoCar(id)) == 1) {
                b->isUnlocked = true;
                b->isSelected = selected(s, StoreKey::VideoCarType, id);
            } else {
                // A locked car with no videos left to count, or with no count yet, starts at the
                // full number, which is stored so that later refreshes read the same value.
                if (s.getInt(StoreKey::VideoRemained(id)) <= 0)
                    s.setInt(StoreKey::VideoRemained(id), GarageLayout::kVideosPerCar);
                b->NumberOfVideoRemained = s.getInt(StoreKey::VideoRemained(id));
            }
            b->isVideoButton = true;
        } else if (Legendary) {
            b->isUnlocked = true;
            b->isSelected = selected(s, StoreKey::VIPCarType, id);
            b->isVIPButton = true;
        }
        b->RepresentButton();
    }
}

// Reads the store again for buttons that already have their ids. isUnlocked is only ever raised
// here, never lowered, and LockedCar is left alone because finishDraw removes the drawn car
// itself.
void SubGarageControl::RepresentAllButtons() {
    const eng::Store& s = eng::store();
    for (auto& ref : CarButtons) {
        ButtonControl* b = ref.get();
        if (!b) continue;
        const int id = b->CarId;
        if (Normal) {
            if (s.getInt(StoreKey::NormalCar(id)) == 1) b->isUnlocked = true;
            b->isSelected = selected(s, StoreKey::NormalCarType, id);
        } else if (Video) {
            if (s.getInt(StoreKey::VideoCar(id)) == 1)
                b->isUnlocked = true;
            else
                b->NumberOfVideoRemained = s.getInt(StoreKey::VideoRemained(id));
            b->isSelected = selected(s, StoreKey::VideoCarType, id);
        } else if (Legendary) {
            b->isUnlocked = true;
            b->isSelected = selected(s, StoreKey::VIPCarType, id);
            b->isVIPButton = true;
        }
        b->RepresentButton();
    }
}

void SubGarageControl::UnlockCar(int id) {
    eng::Store& s = eng::store();
    auto choose = [&](std::string_view type) {
        {
            // The inner braces close the batch before the garage refreshes, so the type and the id
            // are written as a pair before the buttons read them back.
            eng::Store::Batch choice(s);
            s.setString(StoreKey::CarType, type);
            s.setInt(StoreKey::CarId, id);
        }
        if (Garage) Garage->represetAllTheButtons();
    };
    if (Normal) {
        if (s.getInt(StoreKey::NormalCar(id)) == 1 || id == 0) choose(StoreKey::NormalCarType);
    } else if (Video) {
        if (s.getInt(StoreKey::VideoCar(id)) == 1) {
            choose(StoreKey::VideoCarType);
        } else if (GarageServices* gs = GarageServices::Current();
                   gs && gs->RewardedVideoAvailable()) {
            gs->ShowCarRewardVideo(id);
        }
    } else if (Legendary) {
        choose(StoreKey::VIPCarType);
    }
}

// Picks a locked button other than the current one by drawing from one slot fewer and stepping
// over the current slot. With LockedCar {1, 4, 6} and current 4, skip is 1 and k is 0 or 1: 0
// gives button 1, while 1 moves up to 2 and gives button 6. With a single entry, or a current one
// not in the list, it draws from the whole list, which must not be empty.
int SubGarageControl::otherPick(int current) const {
    const int n = static_cast<int>(LockedCar.size());
    const auto at = std::find(LockedCar.begin(), LockedCar.end(), current);
    if (n <= 1 || at == LockedCar.end()) return LockedCar[static_cast<size_t>(eng::rand(0, n))];
    const int skip = static_cast<int>(at - LockedCar.begin());
    int k = eng::rand(0, n - 1);
    if (k >= skip) ++k;
    return LockedCar[static_cast<size_t>(k)];
}

void SubGarageControl::UnlockRandomCar(int price) {
    const int count = static_cast<int>(LockedCar.size());
    // With nothing left to win, the garage is still told that the draw has ended, and no price is
    // taken.
    if (count == 0) {
        if (Garage) Garage->EndOfCharacterUlock();
        return;
    }
    const int pick = LockedCar[static_cast<size_t>(eng::rand(0, count))];
    // A single locked car leaves nothing to choose between, so the highlights are skipped.
    if (count == 1) {
        finishDraw(pick, price);
        return;
    }
    drawStep(pick, DrawSteps(count), kFirstWait, price);
}

void SubGarageControl::drawStep(int pick, int left, float wait, int price) {
    // The pick that arrives with no steps left is the winner; it was chosen by otherPick after the
    // last highlight. For two locked cars, 10 highlights with waits from 0.10 to 0.19 s make the
    // draw last about 1.45 s.
    if (left <= 0) {
        finishDraw(pick, price);
        return;
    }
    if (ButtonControl* b = CarButtons[static_cast<size_t>(pick)].get()) b->PlaySlectionAnimation();
    // Each wait counts from when the step was due, not from the frame that ran it, so the
    // highlights keep their rhythm (0.10 s, 0.11 s, ...) whatever the frame rate.
    const double now = eng::world().clock().time;
    // A negative value means that no draw is running, so the first step starts the timing from
    // now.
    if (drawDue_ < 0) drawDue_ = now;
    drawDue_ += wait;
    // If the step due at 10.10 runs at 10.13 with a wait of 0.11, the next is due at 10.21 and the
    // delay shrinks to 0.08. A frame later than the whole wait gives 0, not a negative delay.
    const float delay = std::max(static_cast<float>(drawDue_ - now), 0.0f);
    eng::invoke(
        this,
        [this, pick, left, wait, price] {
            drawStep(otherPick(pick), left - 1, wait + kWaitStep, price);
        },
        delay);
}

void SubGarageControl::finishDraw(int pick, int price) {
    // Without this reset, the next draw would count its waits from the end of this one.
    drawDue_ = -1;
    LockedCar.erase(std::remove(LockedCar.begin(), LockedCar.end(), pick), LockedCar.end());
    ButtonControl* b = CarButtons[static_cast<size_t>(pick)].get();
    eng::Store& s = eng::store();
    // Without a button, the id is worked out in the same way as RepresentButtonForFirstTime
    // assigns it.
    const int id = b ? b->CarId : IndexMin + pick;
    int draws = 0;
    {
        // The car, the choice, the price and the count reach the file together or not at all.
        eng::Store::Batch draw(s);
        s.setInt(StoreKey::NormalCar(id), 1);
        s.setString(StoreKey::CarType, StoreKey::NormalCarType);
        s.setInt(StoreKey::CarId, id);
        // The price comes off the cash stored at this moment, not at the press, and the result is
        // held at 0.
        if (price > 0) s.setInt(StoreKey::Cash, std::max(s.getInt(StoreKey::Cash) - price, 0));
        // A missing count reads as 1, so the first draw stores 2 and reports "PaticleCount_2".
        draws = s.getInt(StoreKey::PaticleCount, 1) + 1;
        s.setInt(StoreKey::PaticleCount, draws);
    }
    if (Garage) {
        // The refresh reads the store, so it has to follow the batch; the unlock animation then
        // plays on a button already shown as owned.
        Garage->represetAllTheButtons();
        Garage->EndOfCharacterUlock();
    }
    if (GarageServices* gs = GarageServices::Current()) {
        char name[32];
        std::snprintf(name, sizeof name, "PaticleCount_%d", draws);
        gs->AnalyticsEvent(name);
    }
    if (b) b->PlayUnlockAnimation();
    if (HomePanelControl::Instance) HomePanelControl::Instance->CheckForButtonState();
}

void SubGarageControl::remapRefs(eng::Remapper& r) {
    r(CarButtons);
    r(Garage);
    r(SCPC);
}
