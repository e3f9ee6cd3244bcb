#pragma once

#include <functional>
#include <map>

// Drops every request of the application services at logout and when the models are cleared for
// another subscriber, so that no answer meant for the last subscriber is read and none of its
// ETags kept. A cancelled call reports neither a result nor a fault.
//
// A service that sends requests joins once, when it is made, and stays joined while it holds the
// membership (destroy the service before the canceller: the injector does):
//
//     MyService::MyService(EventDispatcher &bus, RequestCanceller &canceller)
//         : _cancel(canceller.join([this] { cancelRequests(); })) { }
//
// Its cancelRequests calls cancel() on each of its API objects, resets its own state of the calls
// under way (waiting calls, pending fetches, the node or title asked for), and ends a loading flag
// it raised itself; the flags of the list models are ended when the models are cleared.
class RequestCanceller
{
public:
    class Membership
    {
    public:
        Membership() = default;
        Membership(Membership &&other) noexcept;
        Membership &operator=(Membership &&other) noexcept;
        Membership(const Membership &) = delete;
        Membership &operator=(const Membership &) = delete;
        ~Membership();

    private:
        friend class RequestCanceller;
        Membership(RequestCanceller *canceller, int id) : _canceller(canceller), _id(id) { }
        void leave();

        RequestCanceller *_canceller = nullptr;
        int _id = 0;
    };

    RequestCanceller() = default;
    RequestCanceller(const RequestCanceller &) = delete;
    RequestCanceller &operator=(const RequestCanceller &) = delete;

    [[nodiscard]] Membership join(std::function<void()> cancel);
    // In the order of joining.
    void cancelAll();

private:
    std::map<int, std::function<void()>> _members;
    int _nextId = 1;
};
