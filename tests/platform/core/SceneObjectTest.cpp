/*
 * Checks component lookups, active flags, paths, layers and parenting on one small tree that is
 * built afresh for each test. Middle is switched off, so Leaf counts as inactive through it
 * although its own flag stays on, and most lookups are tried both with and without inactive
 * objects. Each Marker carries a number, which lets a test check which components were found and
 * in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

struct Marker : Behaviour {
    int id = 0;
};
struct Other : Behaviour {};

class SceneObjectTest : public SceneTest {
protected:
    // Root [Marker 1] > Middle (inactive) [Marker 2] > Leaf [Marker 3]
    //      > Side [Marker 4, Other]
    void SetUp() override {
        root = &Create("Root");
        middle = &Create("Middle", root);
        leaf = &Create("Leaf", middle);
        side = &Create("Side", root);
        root->AddComponent<Marker>().id = 1;
        middle->AddComponent<Marker>().id = 2;
        leaf->AddComponent<Marker>().id = 3;
        side->AddComponent<Marker>().id = 4;
        side->AddComponent<Other>();
        // Switched off last, so the markers below are attached while the whole tree is still
        // active.
        middle->SetActive(false);
    }

    // Keeps the order of the result, so comparing ids also checks the order of the traversal.
    static std::vector<int> Ids(const std::vector<Marker*>& found) {
        std::vector<int> ids;
        for (const Marker* m : found) {
            ids.push_back(m->id);
        }
        return ids;
    }

    SceneObject* root = nullptr;
    SceneObject* middle = nullptr;
    SceneObject* leaf = nullptr;
    SceneObject* side = nullptr;
};

TEST_F(SceneObjectTest, LookupsInDescendantsSkipInactiveUnlessAsked) {
    EXPECT_EQ(Ids(root->FindComponentsInDescendants<Marker>()), (std::vector<int>{1, 4}));
    EXPECT_EQ(Ids(root->FindComponentsInDescendants<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    // The search starts at the object itself, and Middle is inactive, so even its own marker is
    // skipped unless inactive ones are asked for.
    EXPECT_EQ(middle->FindComponentInDescendants<Marker>(), nullptr);
    EXPECT_EQ(middle->FindComponentInDescendants<Marker>(true)->id, 2);
    EXPECT_NE(root->FindComponentInDescendants<Other>(), nullptr);
}

TEST_F(SceneObjectTest, LookupsInAncestorsStartAtTheObject) {
    EXPECT_EQ(leaf->FindComponentInAncestors<Marker>(true)->id, 3);
    EXPECT_EQ(Ids(leaf->FindComponentsInAncestors<Marker>(true)), (std::vector<int>{3, 2, 1}));
    // Leaf and Middle are inactive through Middle.
    EXPECT_EQ(leaf->FindComponentInAncestors<Marker>()->id, 1);
    EXPECT_EQ(side->FindComponentInAncestors<Other>(), side->FindComponent<Other>());
    // Root has no Other of its own; the one on Side lies below it and an upward search must not
    // find it.
    EXPECT_EQ(root->FindComponentInAncestors<Other>(), nullptr);
}

TEST_F(SceneObjectTest, EffectiveActiveFlagFollowsParents) {
    // ActiveSelf is the object's own flag; ActiveInHierarchy also needs all its ancestors to be
    // active.
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    middle->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(side->ActiveInHierarchy());
    EXPECT_TRUE(side->ActiveSelf());
}

TEST_F(SceneObjectTest, PathsLayersAndParenting) {
    EXPECT_EQ(leaf->Path(), "Root/Middle/Leaf");
    EXPECT_EQ(root->FindChild("Middle/Leaf"), leaf);
    EXPECT_EQ(root->FindChild("Middle/Nope"), nullptr);

    side->SetLayer(31);
    EXPECT_EQ(side->Layer(), 31);
    // Valid layers run from 0 to 31; the values just outside either end are refused.
    EXPECT_THROW(side->SetLayer(32), std::out_of_range);
    EXPECT_THROW(side->SetLayer(-1), std::out_of_range);

    // Leaf is a descendant of Root, so this would close a cycle in the tree.
    EXPECT_THROW(root->SetParent(leaf), std::invalid_argument);
    // As a root object Leaf no longer inherits Middle's inactive state and becomes active. Root
    // keeps its two direct children, Middle and Side.
    leaf->SetParent(nullptr);
    EXPECT_EQ(leaf->Parent(), nullptr);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    EXPECT_EQ(root->Children().size(), 2u);
}

TEST_F(SceneObjectTest, SceneWideLookups) {
    EXPECT_EQ(GetScene().FindObject("Side"), side);
    // Lookup by name across the scene passes over inactive objects. Likewise the marker count is 2
    // (ids 1 and 4) without them and 4 with them.
    EXPECT_EQ(GetScene().FindObject("Leaf"), nullptr);
    EXPECT_EQ(GetScene().FindComponentsOfType<Marker>().size(), 2u);
    EXPECT_EQ(GetScene().FindComponentsOfType<Marker>(true).size(), 4u);
}

}  // namespace
}  // namespace tf::testing
