#pragma once

#include "framework/EventDispatcher.h"

// Takes an owner's listeners off a dispatcher that outlives the test's frame when the frame ends,
// also when an assertion returns early, so none of them writes into the frame's locals afterwards.
class ListenerGuard
{
public:
    ListenerGuard(EventDispatcher &source, const void *owner) : _source(source), _owner(owner) {}
    ~ListenerGuard() { _source.removeAllEventListeners(_owner); }
    ListenerGuard(const ListenerGuard &) = delete;
    ListenerGuard &operator=(const ListenerGuard &) = delete;

private:
    EventDispatcher &_source;
    const void *_owner;
};
