#include "common/FuncoesPublicasClassifica.h"

#include <gtest/gtest.h>

namespace {

TEST(ClassificaDescricaoTest, TheFirstKeywordBeforeTheLastWordDecides)
{
    struct Caso
    {
        const char *descricao;
        const char *grupo;
    };
    const Caso casos[] = {
        {"Betão armado em lajes", "estruturas"},
        {"Pintura de portas metálicas", "pinturas"},   // the first keyword wins
        {"Alvenaria", ""},                              // one word: nothing follows a blank
        {"Fornecimento de tijolo", ""},                 // the last word is never read
        {"ALVENARIA de tijolo", "alvenarias"},          // case does not matter
        {"Betão, classe C25", ""},                      // punctuation attached
        {"", ""},
        {"Betao em massa", ""},                         // the accent counts: "betao" is no keyword
        {"Tubos  em PVC rígido", "inst. águas, esgotos e gás"}, // two blanks, upper-case keyword
        {"Rodapé em MDF lacado", "carpintarias"},
        {"ÁGUAS pluviais", "inst. águas, esgotos e gás"}, // accented capital folds to the keyword
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FuncoesPublicas::ClassificaDescricao(QString::fromUtf8(c.descricao)), QString::fromUtf8(c.grupo))
            << c.descricao;
}

} // namespace
