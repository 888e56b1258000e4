/*
 * Opens a shared library on first need and finds symbols in it; lookup and error text both go
 * through load(), which first asks a mutex-guarded, process-wide list of names to treat as absent.
 */
#include "core/LazyLibrary.h"

#include <QFile>
#include <QStringList>
#include <dlfcn.h>

namespace yorne {

namespace {

std::mutex& missingMutex()
{
    static std::mutex m;
    return m;
}

QStringList& missingNames()
{
    static QStringList names;
    return names;
}

} // namespace

LazyLibrary::LazyLibrary(QString fileName) : fileName_(std::move(fileName)) {}

bool LazyLibrary::load()
{
    // Asked before call_once, so a listed name does not use up the one attempt to open.
    if (isMissing(fileName_)) return false;
    std::call_once(opened_, [this] {
        // Its own symbols only: nothing else of the program resolves through it.
        handle_ = dlopen(QFile::encodeName(fileName_).constData(), RTLD_NOW | RTLD_LOCAL);
        // A failed open counts as done too: later calls return false without trying again.
        if (!handle_) {
            const char* why = dlerror();
            error_ = why ? QString::fromLocal8Bit(why) : fileName_;
        }
    });
    return handle_ != nullptr;
}

void* LazyLibrary::symbol(const char* name)
{
    if (!load()) return nullptr;
    return dlsym(handle_, name);
}

QString LazyLibrary::errorString()
{
    if (load()) return {};
    return isMissing(fileName_) ? fileName_ : error_;
}

LazyLibrary::Missing::Missing(QString fileName) : fileName_(std::move(fileName))
{
    std::lock_guard lock(missingMutex());
    missingNames().append(fileName_);
}

LazyLibrary::Missing::~Missing()
{
    std::lock_guard lock(missingMutex());
    // Takes out one entry only: with two alive for one name, it stays missing until both are gone.
    missingNames().removeOne(fileName_);
}

bool LazyLibrary::isMissing(const QString& fileName)
{
    std::lock_guard lock(missingMutex());
    return missingNames().contains(fileName);
}

} // namespace yorne
