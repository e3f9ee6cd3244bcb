/*
 * Keeps cancel callbacks in a map under rising ids and runs them on request. Joining returns a
 * membership that erases its entry when it is destroyed or assigned over; moving one empties the
 * source, so an entry is erased by one owner.
 */
#include "services/RequestCanceller.h"

#include <utility>
#include <vector>

RequestCanceller::Membership::Membership(Membership &&other) noexcept
    : _canceller(std::exchange(other._canceller, nullptr)), _id(other._id)
{
}

RequestCanceller::Membership &RequestCanceller::Membership::operator=(Membership &&other) noexcept
{
    if (this != &other) {
        // The old entry must go before the id is overwritten, or nothing could erase it any more.
        leave();
        _canceller = std::exchange(other._canceller, nullptr);
        _id = other._id;
    }
    return *this;
}

RequestCanceller::Membership::~Membership()
{
    leave();
}

void RequestCanceller::Membership::leave()
{
    if (_canceller)
        _canceller->_members.erase(_id);
    _canceller = nullptr;
}

RequestCanceller::Membership RequestCanceller::join(std::function<void()> cancel)
{
    const int id = _nextId++;
    _members.emplace(id, std::move(cancel));
    return Membership(this, id);
}

void RequestCanceller::cancelAll()
{
    // A cancel may end a member's membership; each is looked up again before it runs.
    std::vector<int> ids;
    ids.reserve(_members.size());
    for (const auto &[id, cancel] : _members)
        ids.push_back(id);
    for (const int id : ids) {
        const auto member = _members.find(id);
        if (member != _members.end()) {
            // Run from a copy, since a callback that ends its own membership would otherwise
            // destroy itself while running.
            const std::function<void()> cancel = member->second;
            cancel();
        }
    }
}
