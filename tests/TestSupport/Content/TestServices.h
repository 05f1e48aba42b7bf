#pragma once

// Small services for the tests of the content service sets: a plain service,
// one that implements an interface, and one that records (and may fail) its
// disposal.

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

class PlainService : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlainService>("PlainService");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<Greeter>("Greeter");
        return info;
    }
};

// Appends its name to the shared log when disposed; raises afterwards when
// told to fail.
class RecordingService : public Object, public Greeter, public Disposable {
public:
    RecordingService(std::string name, std::shared_ptr<std::vector<std::string>> log, bool fail = false)
        : name_(std::move(name)), log_(std::move(log)), fail_(fail) {}

    std::string Greet() const override { return "hello from " + name_; }
    void Dispose() override {
        log_->push_back(name_);
        if (fail_) throw InvalidOperationError(name_ + " failed to stop");
    }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RecordingService>("RecordingService").Interface<Greeter>().Interface<Disposable>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
    bool fail_;
};

} // namespace Veltor::Testing
