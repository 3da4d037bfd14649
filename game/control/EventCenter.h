/*
 * Keeps one list of handlers per event number in a static table, each list behind a base class
 * that records the handler type it was made for. Adding, removing and broadcasting compare that
 * record with the caller's type before casting down to the typed list. Lists are replaced rather
 * than edited, so a broadcast under way goes on over the one it fetched.
 */
#pragma once
// The static event hub: objects subscribe to numbered game events and broadcast them with zero
// to four arguments. Each event carries one signature at a time; mixing signatures is an error.
// Main thread only.
//
//   EventCenter::AddListener(EGameEvent::eGameEvent_UIResurgenceShow, this, &Hud::OnShow);  // void
//   OnShow(bool) EventCenter::Broadcast(EGameEvent::eGameEvent_UIResurgenceShow, false);
//   EventCenter::Broadcast<std::string>(event, "text");  // name the types when literals differ
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/control/CEvent.h"
#include "game/control/EGameEvent.h"
#include "game/control/EventCenterCallback.h"
#include "game/control/EventCenterErrors.h"

class EventCenter {
  public:
    template <class... A>
    static void AddListener(EGameEvent eventType, Callback<A...> handler) {
        // try_emplace leaves an existing entry alone and gives a new one a null pointer, which
        // checkedChain passes back as null so that the chain is made below.
        auto [it, added] = mEventTable.try_emplace(eventType);
        Chain<A...>* chain = checkedChain<A...>(eventType, it->second.get(), "added");
        // The new list is completed before it is swapped in, because growing the current one in
        // place could move handlers that a broadcast is still walking through.
        auto next = std::make_shared<std::vector<Callback<A...>>>();
        if (chain) *next = *chain->handlers;
        next->push_back(std::move(handler));
        if (!chain) {
            it->second = std::make_unique<Chain<A...>>();
            chain = static_cast<Chain<A...>*>(it->second.get());
        }
        chain->handlers = std::move(next);
    }
    // Decaying the parameter types makes a method that takes const std::string& a
    // Callback<std::string>, the same signature that Broadcast<std::string> looks for.
    template <class T, class... P>
    static void AddListener(EGameEvent eventType, T* object, void (T::*method)(P...)) {
        AddListener(eventType, Callback<std::decay_t<P>...>(object, method));
    }
    template <class T, class... P>
    static void AddListener(EGameEvent eventType, const T* object, void (T::*method)(P...) const) {
        AddListener(eventType, Callback<std::decay_t<P>...>(object, method));
    }
    template <class... P>
    static void AddListener(EGameEvent eventType, void (*fn)(P...)) {
        AddListener(eventType, Callback<std::decay_t<P>...>(fn));
    }

    // An event without an entry throws, but a handler that is missing from a list of the right
    // signature changes nothing. Removing the sole handler twice therefore throws the second time,
    // since the first removal erased the entry.
    template <class... A>
    static void RemoveListener(EGameEvent eventType, Callback<A...> handler) {
        auto it = mEventTable.find(eventType);
        if (it == mEventTable.end())
            throw ListenerException("Attempting to remove listener for type \"" +
                                    ToString(eventType) +
                                    "\" but Messenger doesn't know about this event type.");
        if (!it->second)
            throw ListenerException("Attempting to remove listener with for event type \"" +
                                    ToString(eventType) + "\" but current listener is null.");
        Chain<A...>* chain = checkedChain<A...>(eventType, it->second.get(), "removed");
        // Like a multicast delegate: the last matching subscription goes.
        const auto& list = *chain->handlers;
        // The test comes before the decrement, so three handlers are visited as 2, 1, 0 and the
        // unsigned index is never used after wrapping. With A, B, A subscribed, removing A leaves
        // A, B.
        for (size_t i = list.size(); i-- > 0;) {
            if (!(list[i] == handler)) continue;
            auto next = std::make_shared<std::vector<Callback<A...>>>(list);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            chain->handlers = std::move(next);
            break;
        }
        // Dropping the emptied entry makes HasEvent false again and lets the next listener choose
        // a different signature.
        if (chain->handlers->empty()) mEventTable.erase(it);
    }
    template <class T, class... P>
    static void RemoveListener(EGameEvent eventType, T* object, void (T::*method)(P...)) {
        RemoveListener(eventType, Callback<std::decay_t<P>...>(object, method));
    }
    template <class T, class... P>
    static void RemoveListener(EGameEvent eventType, const T* object,
                               void (T::*method)(P...) const) {
        RemoveListener(eventType, Callback<std::decay_t<P>...>(object, method));
    }
    template <class... P>
    static void RemoveListener(EGameEvent eventType, void (*fn)(P...)) {
        RemoveListener(eventType, Callback<std::decay_t<P>...>(fn));
    }

    // Calls every handler in order of subscription. Handlers added or removed meanwhile take
    // effect from the next broadcast.
    template <class... A>
    static void Broadcast(EGameEvent eventType, A... args) {
        static_assert(sizeof...(A) <= 4, "at most four arguments");
        auto it = mEventTable.find(eventType);
        // Without listeners the arguments are not compared with anything, so a wrong signature
        // shows up only while somebody is subscribed.
        if (it == mEventTable.end() || !it->second) return;
        // The match is exact and converts nothing: broadcasting 0 to a Callback<float> throws
        // because the argument is an int, and a plain "text" arrives as const char*, not
        // std::string.
        if (it->second->signature != std::type_index(typeid(Callback<std::decay_t<A>...>)))
            throw BroadcastException(
                "Broadcasting message \"" + ToString(eventType) +
                "\" but listeners have a different signature than the broadcaster.");
        // This copy of the shared pointer keeps the list alive even if a handler removes the last
        // subscription and so destroys the chain. A handler removed during the round is still
        // called in it.
        auto handlers = static_cast<Chain<std::decay_t<A>...>*>(it->second.get())->handlers;
        for (const auto& h : *handlers) h(args...);
    }
    // Broadcasts evt's event with the event object as the one argument.
    static void SendEvent(const CEvent& evt);

    static void MarkAsPermanent(EGameEvent eventType);
    // Forgets every event that was not marked permanent.
    static void Cleanup();

    static bool HasEvent(EGameEvent eventType) { return mEventTable.count(eventType) > 0; }
    static size_t ListenerCount(EGameEvent eventType);

  private:
    // Lets one table hold lists of different argument types; the virtual size and the stored
    // signature can be read before the real type is known.
    struct ChainBase {
        ChainBase(std::type_index sig, std::string name)
            : signature(sig), typeName(std::move(name)) {}
        virtual ~ChainBase() = default;
        virtual size_t size() const = 0;
        std::type_index signature;
        std::string typeName;
    };
    // Copy on write: a broadcast keeps the list it started with.
    template <class... A>
    struct Chain : ChainBase {
        Chain() : ChainBase(typeid(Callback<A...>), Callback<A...>::TypeName()) {}
        size_t size() const override { return handlers ? handlers->size() : 0; }
        std::shared_ptr<const std::vector<Callback<A...>>> handlers;
    };

    // Casts the chain to the caller's type, or returns null when there is no list of that type to
    // extend. The verb is "added" or "removed", and its first letter selects the wording of the
    // error.
    template <class... A>
    static Chain<A...>* checkedChain(EGameEvent eventType, ChainBase* chain, const char* verb) {
        if (!chain) return nullptr;
        if (chain->size() > 0 && chain->signature != std::type_index(typeid(Callback<A...>)))
            throw ListenerException(
                std::string("Attempting to ") + (verb[0] == 'a' ? "add" : "remove") +
                " listener with inconsistent signature for event type " + ToString(eventType) +
                ". Current listeners have type " + chain->typeName + " and listener being " + verb +
                " has type " + Callback<A...>::TypeName());
        // A different signature gets this far only with an empty list, which has no listener to
        // conflict with, so AddListener may replace the chain.
        if (chain->signature != std::type_index(typeid(Callback<A...>))) return nullptr;
        return static_cast<Chain<A...>*>(chain);
    }

    static inline std::map<EGameEvent, std::unique_ptr<ChainBase>> mEventTable;
    static inline std::vector<EGameEvent> mPermanentMessages;
};
