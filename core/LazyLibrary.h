#pragma once
// A shared library opened the first time a feature needs it instead of at
// the program's start: the synthesizer for MIDI, the voice's libraries and
// the barcode library are large, pull many libraries of their own, and a run
// may never use them. A library that is missing or lacks a function leaves
// its feature unavailable, as a missing component does; the program goes on.
//
// Nothing of such a library is linked: the types of its functions come from
// its own header (decltype of the function it declares), their addresses
// from the library at run time.

#include <QString>
#include <mutex>

namespace yorne {

class LazyLibrary {
public:
    // fileName: the versioned run-time name (its soname), "libzint.so.2.11".
    explicit LazyLibrary(QString fileName);
    // The library stays loaded to the end of the process: threads it started
    // and functions handed out may still be running.
    ~LazyLibrary() = default;
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the library on the first call, from any thread; later calls
    // answer at once. False when it cannot be loaded, or while a Missing of
    // its file name lives.
    bool load();
    // The address of a symbol of the loaded library, or nullptr.
    void* symbol(const char* name);
    // Sets fn to the function of that name; false when there is none.
    template <typename F> bool resolve(F*& fn, const char* name)
    {
        fn = reinterpret_cast<F*>(symbol(name));
        return fn != nullptr;
    }

    const QString& fileName() const { return fileName_; }
    // Why the library could not be loaded; empty when it was.
    QString errorString();

    // For tests: while one lives, every LazyLibrary of that file name in the
    // process answers as if the library were not installed.
    class Missing {
    public:
        explicit Missing(QString fileName);
        ~Missing();
        Missing(const Missing&) = delete;
        Missing& operator=(const Missing&) = delete;

    private:
        QString fileName_;
    };
    static bool isMissing(const QString& fileName);

private:
    QString fileName_;
    std::once_flag opened_;
    void* handle_ = nullptr; // set once, by the first load
    QString error_;
};

// The functions of one library, looked up once: a table (a struct of
// function pointers) filled by bind, which returns the table only when the
// library loads and every function is found. Use through a function-local
// static that calls bind once and keeps the library (see the users).
template <typename Table> class LibraryFunctions {
public:
    using Binder = bool (*)(LazyLibrary&, Table&);
    LibraryFunctions(QString fileName, Binder bind) : library_(std::move(fileName)), bind_(bind) {}

    // The table, or nullptr when the library or one of its functions is
    // missing. Thread-safe; the library is opened on the first call.
    const Table* get()
    {
        if (!library_.load()) return nullptr;
        std::call_once(bound_, [this] { complete_ = bind_(library_, table_); });
        return complete_ ? &table_ : nullptr;
    }
    LazyLibrary& library() { return library_; }

private:
    LazyLibrary library_;
    Binder bind_;
    std::once_flag bound_;
    Table table_{};
    bool complete_ = false;
};

// The table of the library named by its soname, one for the whole program,
// opened on the first call; nullptr when the library or one of its
// functions is missing.
template <typename Table>
const Table* lazyFunctions(const char* soname, typename LibraryFunctions<Table>::Binder bind)
{
    static LibraryFunctions<Table> functions(QString::fromLatin1(soname), bind);
    return functions.get();
}

} // namespace yorne

// Fills the field of a function table named as the library's function.
#define YORNE_BIND(library, table, name) (library).resolve((table).name, #name)
// For a table made from a list of function names FUNCTIONS(X):
//   struct Table { FUNCTIONS(YORNE_FUNCTION_FIELD) };
//   bool bind(LazyLibrary& library, Table& table) { return true FUNCTIONS(YORNE_FUNCTION_BIND); }
#define YORNE_FUNCTION_FIELD(name) decltype(&::name) name = nullptr;
#define YORNE_FUNCTION_BIND(name) &&YORNE_BIND(library, table, name)
// Both at once: the table type and its binder, named as given:
//   YORNE_FUNCTION_TABLE(Table, bindTable, FUNCTIONS)
#define YORNE_FUNCTION_TABLE(Table, binder, FUNCTIONS)                                                       \
    struct Table {                                                                                           \
        FUNCTIONS(YORNE_FUNCTION_FIELD)                                                                      \
    };                                                                                                       \
    [[maybe_unused]] static bool binder(LazyLibrary& library, Table& table)                                  \
    {                                                                                                        \
        return true FUNCTIONS(YORNE_FUNCTION_BIND);                                                          \
    }
