// Where the user is in the configuration tree, kept across a rebuild: the
// items' identities and the place they make up.
#pragma once

#include <QSet>
#include <Qt>

namespace treeplace {

// Each item carries its identity, so that a rebuild finds the user's place
// again: the type, the configuration's number (kGroupNumber for a group)
// and the sub-item of a unit (-1 for the item itself).
constexpr int kPlaceRole = Qt::UserRole + 1;
constexpr int kGroupNumber = 0x100;

constexpr int placeKey(int type, int number, int sub = -1)
{
    return (type << 16) | (number << 4) | (sub + 1);
}

// Where the user is in the tree, by the items' identities: kept across
// a rebuild wherever the items still exist.
struct Place
{
    QSet<int> known;
    QSet<int> expanded;
    int current = -1;
    bool currentSelected = false;
    bool currentShown = false;
    // Where the current item stood, for a neighbour when it is gone.
    int currentGroup = -1;
    int currentRow = -1;
    int top = -1;
    int topOffset = 0;
    int scroll = 0;
};

} // namespace treeplace
