#include "companion/StartupWarmUp.h"

#if defined(YORNE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace yorne {

StartupWarmUp::StartupWarmUp()
{
#if defined(YORNE_HAVE_FONTCONFIG)
    // The configuration becomes fontconfig's current one; Qt's font
    // database takes the current one rather than loading its own.
    thread_ = std::thread([this] { ran_ = FcInit() == FcTrue; });
#endif
}

StartupWarmUp::~StartupWarmUp()
{
    wait();
}

bool StartupWarmUp::wait()
{
    if (thread_.joinable()) thread_.join();
    return ran_;
}

} // namespace yorne
