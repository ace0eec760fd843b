/*
 * Checks that a shown 200 by 24 combo keeps its picture level with the top of the combo box,
 * inside it and in its right half, and that mouse events pass through the picture.
 */
#include "common/controls/BrevantixCombo.h"
#include "support/TestSupport.h"

#include <QComboBox>

#include <gtest/gtest.h>

TEST(Combo, DrawnButtonLiesOverTheComboBoxAtItsTop)
{
    BrevantixCombo combo;
    combo.resize(200, 24);
    combo.show();
    EXPECT_EQ(combo.Combo1->currentText(), QStringLiteral("Combo1"));
    EXPECT_EQ(combo.Picture1->y(), combo.Combo1->y());
    EXPECT_TRUE(combo.Combo1->geometry().contains(combo.Picture1->geometry()));
    EXPECT_GT(combo.Picture1->x(), combo.Combo1->width() / 2) << "over the combo box's own button";
    EXPECT_TRUE(combo.Picture1->testAttribute(Qt::WA_TransparentForMouseEvents));
}
