#pragma once
// A factory of the real built-in voice that keeps a pointer to the engine it
// made, so a test can look inside the engine the program holds.

#include "sound/SpeechBuiltIn.h"
#include "sound/SpeechEngine.h"

#include <QString>
#include <memory>

namespace yorne {

class KeepingFactory : public SpeechEngineFactory {
public:
    KeepingFactory(Mixer& m, QString file) : inner_(makeBuiltInSpeechFactory(m, file)) {}
    std::unique_ptr<SpeechEngine> create() override
    {
        auto e = inner_->create();
        made = dynamic_cast<SpeechBuiltIn*>(e.get());
        return e;
    }
    SpeechBuiltIn* made = nullptr;

private:
    std::unique_ptr<SpeechEngineFactory> inner_;
};

} // namespace yorne
