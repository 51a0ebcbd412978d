#pragma once

#include <functional>

// The root of everything that can raise an event: a handler learns which object
// raised it through its `Sender`.
class TObject {
public:
    virtual ~TObject() = default;
};

// A handler of an event that carries nothing but its sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;
