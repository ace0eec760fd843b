/*
 * Pins down the naming rule of tender folders: an optional state prefix, then a name that starts
 * at the reference. Names are split by Le, put together by Compoe and found on disk by Localiza,
 * so the three have to agree on the same prefixes. The string tests need no disk, while the folder
 * search uses the fixture's folders.
 */
#include "tenders/FixtureOrcamentos.h"

#include "tenders/data/PastasOrcamentos.h"

using Estado = PastasOrcamentos::Estado;

TEST(PastasOrcamentosTest, ANameGivesItsStateDateAndTheRestFromTheReference)
{
    // SuSp- is no known state, yet it is still cut from resto. In the NR- row the second 24012
    // stays, because resto runs from the first one to the end of the name.
    const struct
    {
        const char *nome;
        Estado estado;
        const char *textoEstado;
        const char *resto;
    } casos[] = {
        {"24012-Escola", Estado::Nenhum, "", "24012-Escola"},
        {"2024.03.15-24012-Escola", Estado::EmEntrega, "2024.03.15", "24012-Escola"},
        {"2024.03.15EO-24012-Escola", Estado::ErrosOmissoes, "EO/2024.03.15", "24012-Escola"},
        {"Susp-24012-Escola", Estado::Suspenso, "Suspenso", "24012-Escola"},
        {"SUSP-24012-Escola", Estado::Suspenso, "Suspenso", "24012-Escola"},
        {"SuSp-24012-Escola", Estado::Nenhum, "", "24012-Escola"},
        {"T-AB-24012-Escola", Estado::TAB, "T-AB", "24012-Escola"},
        {"C-24012-Escola", Estado::Concluido, "C", "24012-Escola"},
        {"NR-24012-Escola 24012", Estado::NaoRespondido, "NR", "24012-Escola 24012"},
        {"2024.13.45-24012-Escola", Estado::EmEntrega, "2024.13.45", "24012-Escola"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const PastasOrcamentos::Nome n = PastasOrcamentos::Le(QString::fromUtf8(c.nome));
        EXPECT_EQ(n.estado, c.estado);
        EXPECT_EQ(PastasOrcamentos::textoEstado(n), QString::fromUtf8(c.textoEstado));
        EXPECT_EQ(n.resto, QString::fromUtf8(c.resto));
        EXPECT_TRUE(PastasOrcamentos::temReferencia(QString::fromUtf8(c.nome), QStringLiteral("24012")));
    }
    // 2024.13.45 has the shape of a date, so the state is EmEntrega and the text is kept, but
    // there is no month 13 and data stays invalid.
    EXPECT_FALSE(PastasOrcamentos::Le(QStringLiteral("2024.13.45-24012-Escola")).data.isValid());
    EXPECT_EQ(PastasOrcamentos::Compoe(Estado::ErrosOmissoes, QDate(2024, 3, 15), QStringLiteral("24012-Escola")),
              QStringLiteral("2024.03.15EO-24012-Escola"));
    EXPECT_EQ(PastasOrcamentos::Compoe(Estado::NaoRespondido, {}, QStringLiteral("24012-Escola")), QStringLiteral("NR-24012-Escola"));
}

class PastasOrcamentosPastaTest : public FixtureOrcamentos
{
};

TEST_F(PastasOrcamentosPastaTest, AReferenceTakesOnlyItsOwnFolder)
{
    // 1234 is the end of 11234, the start of 123456 and the start of a plain file's name. Matching
    // one of them would tie a tender to a folder that is not its own.
    pastaOrcamento(QStringLiteral("C-11234-Ponte"));
    pastaOrcamento(QStringLiteral("NR-123456-Casa"));
    QFile ficheiro(orcamentos + QStringLiteral("1234-nota.txt"));
    ASSERT_TRUE(ficheiro.open(QIODevice::WriteOnly));
    ficheiro.close();
    const PastasOrcamentos sem(orcamentos);
    ASSERT_TRUE(sem.lida());
    EXPECT_EQ(sem.Localiza(QStringLiteral("1234")), QString());
    EXPECT_EQ(sem.Localiza(QStringLiteral("11234")), QStringLiteral("C-11234-Ponte"));

    pastaOrcamento(QStringLiteral("T-AA-1234-Escola"));
    const PastasOrcamentos com(orcamentos);
    EXPECT_EQ(com.Localiza(QStringLiteral("1234")), QStringLiteral("T-AA-1234-Escola"));
    // Localiza gives an empty text for no match, so lida() is what tells a folder that could not
    // be listed.
    EXPECT_FALSE(PastasOrcamentos(raiz.path(QStringLiteral("nada"))).lida());
}

TEST(PastasOrcamentosTest, AFolderNameIsOneComponentWithoutForbiddenCharacters)
{
    for (const char *bom : {"24012-Escola", "24012-Lote 1.2", "24012-Obra (fase 2)"})
        EXPECT_TRUE(PastasOrcamentos::nomeValido(QString::fromUtf8(bom))) << bom;
    for (const char *mau : {"", " ", "..", "24012/../x", "24012\\x", "24012:x", "24012*", "a?b", "a\"b", "a<b", "a|b", "a\tb"})
        EXPECT_FALSE(PastasOrcamentos::nomeValido(QString::fromUtf8(mau))) << mau;
}
