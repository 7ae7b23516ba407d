// The credits file we ship as dat.exe, read through the real reader: it must
// load without an error box, every colour must be one the surface accepts,
// and every line must roughly fit the 285-pixel text window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "about/sources.h"
#include "about/surface_style.h"
#include "test_platform.h"

namespace {

TEST(ShippedCredits, LoadCleanlyAndFitTheWindow) {
    std::ifstream in(ABOUT_SHIPPED_CREDITS, std::ios::binary);
    ASSERT_TRUE(in) << ABOUT_SHIPPED_CREDITS;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t lf = 0, crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        ++lf;
        if (i > 0 && bytes[i - 1] == '\r') ++crlf;
    }
    EXPECT_EQ(lf, crlf) << "every line ends in CRLF";
    EXPECT_GT(crlf, 0u);

    about::Credits credits;
    credits.ResetCreditStyle();
    about_test::MemoryFiles files;
    files.chunk = 4096;
    files.Add("C:\\About\\dat.exe", bytes);
    about_test::FixedProcess process;
    process.folder = "C:\\About";
    about_test::RecordedErrors errors;
    about::CreditSources sources(credits, process, files, errors);
    sources.LoadCredits();

    EXPECT_TRUE(errors.shown.empty());
    EXPECT_GE(credits.LineCount(), 40);
    EXPECT_LE(credits.LineCount(), 80);

    const about_test::FixedSystemColors colors;
    for (int i = 1; i <= credits.LineCount(); ++i) {
        const about::CreditLine& line = *credits.CreditLines(i);
        if (line.Text.empty()) continue;
        EXPECT_TRUE(about::ResolveColor(line.Color, colors)) << line.Text;
        // Rough budget: an average glyph is about 0.7 pixel per point.
        EXPECT_LE(static_cast<double>(line.Text.size()) * line.Size * 0.7, 285.0) << line.Text;
    }
}

} // namespace
