/*
 * Pins the 1-based positions of the PDF text cursor and the short texts written for booleans and
 * colour bytes; the cursor checks share one cursor, so they depend on the position earlier ones
 * left.
 */
#include "pdf/PdfTeste.h"

#include "pdf/reading/PdfLeitor.h"

#include <gtest/gtest.h>

TEST(PdfLeitor, CursorFindsAndCutsWithoutMoving)
{
    pdf::ReadingCursor cursor;
    cursor.ParserSetText("%PDF-1.4\n1 0 obj\n<< /Type /Page >>\nendobj\n");
    EXPECT_EQ(cursor.ParserGetPos(), 1);
    EXPECT_EQ(cursor.ParserLength(), 42);
    cursor.ParserSkip(9);
    EXPECT_EQ(cursor.ParserFind("obj"), 14);
    EXPECT_EQ(cursor.ParserFind("obj", 15), 39);
    EXPECT_EQ(cursor.ParserFind("OBJ"), 0);
    EXPECT_EQ(cursor.ParserFind("obj", 43), 0);

    // A start of 0 means the cursor's own position, and the call writes the position it used back
    // into the variable: 0 becomes 10.
    qint64 start = 0;
    EXPECT_EQ(cursor.ParserMid(7, start), "1 0 obj");
    EXPECT_EQ(start, 10);
    EXPECT_EQ(cursor.ParserGetPos(), 10);
    start = 41;
    EXPECT_EQ(cursor.ParserMid(100, start), "j\n");
    start = 43;
    EXPECT_EQ(cursor.ParserMid(1, start), "");
    cursor.ParserSetPos(3);
    EXPECT_EQ(cursor.ParserFind("-"), 5);
}

TEST(PdfLeitor, ValueTexts)
{
    PdfProbe pdf;
    EXPECT_EQ(clsPDFCreator::BoolToText(true), "true");
    EXPECT_EQ(clsPDFCreator::BoolToText(false), "false");
    EXPECT_EQ(pdf.ColorByteToText(255), "1");
    EXPECT_EQ(pdf.ColorByteToText(128), "0.502");
    EXPECT_EQ(pdf.ColorByteToText(0), "0");
}
