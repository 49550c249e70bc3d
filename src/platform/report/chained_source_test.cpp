// Two reports printed as one: bands, outline and continued headers of each in
// print order, the first's footer and information.
#include "platform/report/chained_source.h"

#include <gtest/gtest.h>

#include "platform/report/document.h"
#include "platform/report/report_test_support.h"

namespace report {
namespace {

// `n` bands of `height` mm, each named "<name> <i>"; band 0 a repeated header
// with an outline entry.
class Named : public BandSource {
 public:
  Named(QString name, std::size_t n, double height) : name_(std::move(name)), n_(n), height_(height) {}
  std::size_t count() const override { return n_; }
  BandSpec spec(std::size_t i) const override {
    BandSpec s{i == 0 ? BandKind::kGroupHeader : BandKind::kDetail, i == 0 ? 0 : 1, height_, i == 0, false};
    s.repeatOnNewPage = i == 0;
    return s;
  }
  Band band(std::size_t i) const override { return text(QStringLiteral("%1 %2").arg(name_).arg(i)); }
  Band continuedBand(std::size_t i) const override { return text(QStringLiteral("%1 %2 again").arg(name_).arg(i)); }
  Band pageFooter(int page, int pages) const override {
    return text(QStringLiteral("%1 page %2 of %3").arg(name_).arg(page + 1).arg(pages));
  }
  std::vector<OutlineEntry> outline(std::size_t i) const override {
    if (i == 0) return {{0, name_}};
    return {};
  }
  DocumentInfo info() const override { return {name_, QStringLiteral("engineer"), QString()}; }

 private:
  Band text(const QString& s) const {
    Text t;
    t.rect = QRectF(0, 0, 100, 5);
    t.text = s;
    return {height_, {t}};
  }
  QString name_;
  std::size_t n_;
  double height_;
};

QString firstText(const Band& b) { return std::get<Text>(b.elements.at(0)).text; }

TEST(ChainedSource, PrintsItsSourcesOneAfterAnotherAsOneReport) {
  testing::application();
  const Named booklet(QStringLiteral("booklet"), 3, 100), summary(QStringLiteral("summary"), 4, 100);
  const ChainedSource chain({&booklet, nullptr, &summary});
  ASSERT_EQ(chain.count(), 7u);
  EXPECT_EQ(firstText(chain.band(2)), QStringLiteral("booklet 2"));
  EXPECT_EQ(firstText(chain.band(3)), QStringLiteral("summary 0"));
  EXPECT_EQ(chain.spec(3).kind, BandKind::kGroupHeader);
  EXPECT_EQ(firstText(chain.pageFooter(0, 4)), QStringLiteral("booklet page 1 of 4"));
  EXPECT_EQ(chain.info().title, QStringLiteral("booklet"));

  // Bands of 100 on pages of 269: the booklet's header stands again over its
  // last band, not over the summary's header (which closes it); the summary's
  // header over each of its last two bands. Both sources' entries are in the outline.
  const Document doc(PageSetup{}, chain);
  ASSERT_EQ(doc.pageCount(), 5);
  EXPECT_EQ(doc.pages()[1].repeated, std::vector<std::size_t>{0});
  EXPECT_TRUE(doc.pages()[2].repeated.empty());
  EXPECT_EQ(doc.pages()[2].first, 3u);
  EXPECT_EQ(doc.pages()[4].repeated, std::vector<std::size_t>{3});
  EXPECT_EQ(firstText(chain.continuedBand(3)), QStringLiteral("summary 0 again"));
  ASSERT_EQ(doc.outline().size(), 2u);
  EXPECT_EQ(doc.outline()[1].title, QStringLiteral("summary"));
  EXPECT_EQ(doc.outline()[1].page, 2);
}

TEST(ChainedSource, AnEmptyChainIsAnEmptyReport) {
  const ChainedSource chain({});
  EXPECT_EQ(chain.count(), 0u);
  EXPECT_TRUE(chain.pageFooter(0, 1).elements.empty());
}

}  // namespace
}  // namespace report
