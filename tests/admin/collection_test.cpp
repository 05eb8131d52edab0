// The collection every administration list keeps its records in.
#include <gtest/gtest.h>

#include "admin/AdminData.h"

namespace admintest {
namespace {

struct Rec {
    int id = 0;
};

std::unique_ptr<Rec> rec(int id) {
    auto r = std::make_unique<Rec>();
    r->id = id;
    return r;
}

QList<int> ids(const admin::Coleccion<Rec>& c) {
    QList<int> out;
    for (const Rec& r : c) out << r.id;
    return out;
}

TEST(ColeccionTest, PositionsKeysRemovalAndOrder) {
    admin::Coleccion<Rec> c;
    ASSERT_NE(c.Add(rec(10), "10"), nullptr);
    ASSERT_NE(c.Add(rec(2), "2"), nullptr);
    ASSERT_NE(c.Add(rec(7)), nullptr);  // without a key
    ASSERT_NE(c.Add(rec(5), "Estado"), nullptr);
    EXPECT_EQ(c.Count(), 4);
    EXPECT_EQ(ids(c), (QList<int>{10, 2, 7, 5}));

    struct Lookup {
        QString key;
        int position;
        int expected;  // 0: none
    } cases[] = {{"2", 0, 2},      {"", 2, 2},   {"10", 0, 10}, {"", 1, 10}, {"ESTADO", 0, 5},
                 {"estado", 0, 5}, {"99", 0, 0}, {"", 5, 0},    {"", 0, 0}};
    for (const auto& l : cases) {
        Rec* r = l.key.isEmpty() ? c.Item(l.position) : c.Item(l.key);
        EXPECT_EQ(r ? r->id : 0, l.expected) << l.key.toStdString() << " " << l.position;
    }

    // A key already present, in any case, is refused and nothing is added.
    EXPECT_EQ(c.Add(rec(6), "estado"), nullptr);
    EXPECT_EQ(c.Count(), 4);

    EXPECT_TRUE(c.Remove("10"));
    EXPECT_EQ(c.Item("10"), nullptr);
    EXPECT_EQ(c.Item(1)->id, 2);
    EXPECT_TRUE(c.Remove(2));  // the keyless record
    EXPECT_FALSE(c.Remove(9));
    EXPECT_FALSE(c.Remove("nada"));
    EXPECT_EQ(ids(c), (QList<int>{2, 5}));
    // A removed key can be used again.
    EXPECT_NE(c.Add(rec(11), "10"), nullptr);
    EXPECT_EQ(c.Item("10")->id, 11);
}

}  // namespace
}  // namespace admintest
