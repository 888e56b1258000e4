// Libraries opened on first use: a present one loads and hands out its
// functions, an absent one (or one that lacks a function) gives none and
// stays absent, and the test seam makes any library absent while it lives.

#include "companion/Kz4Plugin.h"
#include "core/LazyLibrary.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include <zint.h>

namespace yorne {
namespace {

// The name comes from the plug-in's header, so the tests open the file the plug-in names; that
// library has to be installed for them to pass.
const QString kPresent = QString::fromLatin1(kz4::kZintLibrary);
const QString kAbsent = QStringLiteral("libyorne-no-such-library.so.7");

TEST(LazyLibrary, APresentLibraryLoadsAndGivesItsFunctionsOnly)
{
    LazyLibrary library(kPresent);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    EXPECT_TRUE(library.errorString().isEmpty());
    EXPECT_NE(library.symbol("ZBarcode_Create"), nullptr);
    EXPECT_EQ(library.symbol("ZBarcode_No_Such_Function"), nullptr);
    // decltype takes the exact signature from zint.h without evaluating the name, so this line
    // needs no link to the library.
    decltype(&::ZBarcode_Version) version = nullptr;
    // ASSERT rather than EXPECT: a failed resolve must end the test before the call through a null
    // pointer below.
    ASSERT_TRUE(library.resolve(version, "ZBarcode_Version"));
    EXPECT_GE(version(), 21100); // the functions are the library's own
}

TEST(LazyLibrary, AnAbsentLibraryGivesNothingAndSaysWhy)
{
    LazyLibrary library(kAbsent);
    // The second round shows that a failed load changes nothing: asking again gives the same
    // refusal and still an error naming the file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(library.load());
        EXPECT_EQ(library.symbol("anything"), nullptr);
        EXPECT_TRUE(library.errorString().contains(kAbsent)) << library.errorString().toStdString();
    }
}

TEST(LazyLibrary, TheMissingSeamHidesALibraryWhileItLives)
{
    LazyLibrary loaded(kPresent);
    ASSERT_TRUE(loaded.load());
    {
        LazyLibrary::Missing missing(kPresent);
        LazyLibrary fresh(kPresent);
        EXPECT_FALSE(fresh.load());
        EXPECT_FALSE(loaded.load()); // loaded before, absent all the same
        EXPECT_EQ(loaded.symbol("ZBarcode_Create"), nullptr);
        EXPECT_FALSE(loaded.errorString().isEmpty());
        {
            // A second seam on the same name ends first, so ending one must not lift the hiding
            // while another lives.
            LazyLibrary::Missing twice(kPresent);
        }
        EXPECT_FALSE(loaded.load()); // the outer one still holds
        LazyLibrary other(QStringLiteral("libc.so.6"));
        EXPECT_TRUE(other.load()); // other libraries are not touched
        EXPECT_TRUE(fresh.errorString().contains(kPresent));
    }
    // The refusals given under the seam must not stick: the same object loads again without being
    // rebuilt.
    EXPECT_TRUE(loaded.load());
    EXPECT_NE(loaded.symbol("ZBarcode_Create"), nullptr);
}

// The pointers are only filled and compared with null, never called, so their types need not match
// the library's real signatures.
struct TwoFunctions {
    void* (*create)() = nullptr;
    void (*missing)() = nullptr;
};

TEST(LazyLibrary, ATableIsGivenOnlyWhenEveryFunctionIsFound)
{
    struct Case {
        const char* what;
        QString fileName;
        LibraryFunctions<TwoFunctions>::Binder bind;
        bool given;
    };
    // In the second case create is already filled when the other lookup fails, yet no half-filled
    // table may come out. In the last the binder returns true, so only the failed load can
    // withhold the table.
    const Case cases[] = {
        {"all found", kPresent,
         [](LazyLibrary& l, TwoFunctions& t) {
             return l.resolve(t.create, "ZBarcode_Create") && l.resolve(t.missing, "ZBarcode_Clear");
         },
         true},
        {"one function lacking", kPresent,
         [](LazyLibrary& l, TwoFunctions& t) {
             return l.resolve(t.create, "ZBarcode_Create") && l.resolve(t.missing, "ZBarcode_Nothing");
         },
         false},
        {"no library", kAbsent, [](LazyLibrary&, TwoFunctions&) { return true; }, false},
    };
    for (const Case& c : cases) {
        LibraryFunctions<TwoFunctions> functions(c.fileName, c.bind);
        EXPECT_EQ(functions.get() != nullptr, c.given) << c.what;
        EXPECT_EQ(functions.get() != nullptr, c.given) << c.what << ", asked again";
    }
    // The table is fetched once before the seam starts, so the null afterwards shows that a table
    // already given is withheld too.
    LibraryFunctions<TwoFunctions> hidden(kPresent, cases[0].bind);
    ASSERT_NE(hidden.get(), nullptr);
    LazyLibrary::Missing missing(kPresent);
    EXPECT_EQ(hidden.get(), nullptr);
}

TEST(LazyLibrary, ThreadsAskingAtOnceAllGetTheSameTable)
{
    LibraryFunctions<TwoFunctions> functions(kPresent, [](LazyLibrary& l, TwoFunctions& t) {
        return l.resolve(t.create, "ZBarcode_Create") && l.resolve(t.missing, "ZBarcode_Clear");
    });
    // Sized before the threads start: each writes only its own element and the vector never
    // reallocates, so no lock is needed.
    std::vector<const TwoFunctions*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = functions.get(); });
    for (std::thread& t : threads)
        t.join();
    for (const TwoFunctions* t : seen) {
        // Checked before the comparison, since eight null pointers would also be equal; it also
        // guards the dereference below.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t, seen.front());
        EXPECT_NE(t->create, nullptr);
    }
}

} // namespace
} // namespace yorne
