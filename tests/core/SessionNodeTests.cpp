/*
 * Checks that a node, reached from the document root by member names and list indexes, stays
 * correct while the document changes, shares ownership of it and creates what is missing on the
 * way.
 */
#include "core/SessionNode.h"
#include "core/SessionWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(SessionNode, FindsItsNodeHoweverTheDocumentGrowsAroundIt) {
    auto document = std::make_shared<SessionJson>(SessionJson::parse(R"({"list":[ {"id":"a"} ]})"));
    const SessionNode first = SessionNode(document).Member("list").Element(0);
    // Each pass can move element 0 in memory, so the node must not rely on an old address.
    for (int i = 0; i < 100; ++i) {
        (*document)["member" + std::to_string(i)] = "x";
        (*document)["list"].push_back(SessionJson::object());
        first.get()["seen" + std::to_string(i)] = "y";
    }
    EXPECT_EQ((*document)["list"][0]["id"], "a");
    EXPECT_EQ((*document)["list"][0]["seen99"], "y");
    EXPECT_EQ(&first.get(), &(*document)["list"][0]);
}

TEST(SessionNode, KeepsItsDocumentAliveAfterTheOwnerLetsGo) {
    auto document = std::make_shared<SessionJson>(SessionJson::parse(R"({"list":[ {"id":"a"} ]})"));
    const SessionNode node = SessionNode(document).Member("list").Element(0);
    // Drops the test's own pointer, leaving the node to keep the document alive.
    document.reset();
    EXPECT_EQ(node.get()["id"], "a");
}

TEST(SessionNode, MakesWhatAStepDoesNotFind) {
    const SessionNode root;
    root.Member("list").Element(2).get()["id"] = "c";
    root.Member("text").get() = "plain";
    // "text" holds a string here, which stepping into a member replaces with an object.
    root.Member("text").Member("inner").get()["k"] = "v";
    EXPECT_EQ(SessionWriter::Write(root.get()),
              R"({"list":[ {}, {}, {"id":"c"} ], "text":{"inner":{"k":"v"}}})");
}

} // namespace
