// The work list of an order written as a PDF into the supply's purchase folder, read back with
// the readers users have.

#include "firm/FixtureFirma.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "purchasing/orders/ImprimirMapaComparativoPDF.h"
#include "support/NomesLongos.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using ImprimirMapaComparativoPDF::Resultado;
using ui::MsgAnswer;

class ImprimirMapaComparativoPDFTest : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        ASSERT_TRUE(obras.isValid());
        const QString obra = obras.path() + QStringLiteral("/Direcao/Escola");
        ASSERT_TRUE(QDir().mkpath(obra + QStringLiteral("/2.fornecimentos/A - 05.Cofragem")));
        ASSERT_TRUE(QDir().mkpath(obra + QStringLiteral("/2.fornecimentos/Cofragem")));
        QFile marcador(obra + QStringLiteral("/O-17.custos"));
        ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
        pastaCompra = obra + QStringLiteral("/2.fornecimentos/Cofragem");
        DecimaisMoeda = 2;
        SimboloMoeda = QStringLiteral(" €");
    }

    ImprimirMapaComparativoPDF::Documento documento(int linhas = 3)
    {
        ImprimirMapaComparativoPDF::Documento d;
        d.nomeMapa = QStringLiteral("Cofragens");
        d.empresaAdjudicada = QStringLiteral("Alfa Lda");
        d.cabecalho = {QStringLiteral("Firma"), QString(), QStringLiteral("Obra: Escola Norte"), QStringLiteral("Local da Obra: Braga"),
                       QStringLiteral("Dono da Obra: Câmara"), QStringLiteral("Ref: R7"), QStringLiteral("Data: 07/jan/2025")};
        d.fornecimento = QStringLiteral("cofragem");
        d.pastaObras = obras.path();
        d.obra = QStringLiteral("O-17");
        d.rodape = QStringLiteral("Rodapé da firma");
        for (int i = 0; i < linhas; ++i) {
            ImprimirMapaComparativo::LinhaMapa l;
            l.artigo = QStringLiteral("1.%1").arg(i + 1);
            l.descricao = QStringLiteral("Cofragem de laje %1").arg(i + 1);
            l.unidade = QStringLiteral("m2");
            l.quantidade = 10;
            l.quantidadeTexto = QStringLiteral("10,00");
            l.preco = 2.5;
            l.precoTexto = QStringLiteral("2,50");
            l.total = 25;
            l.totalTexto = QStringLiteral("25,00");
            d.linhas.push_back(l);
        }
        return d;
    }

    TempDir obras;
    QString pastaCompra;
};

TEST_F(ImprimirMapaComparativoPDFTest, TheListGoesIntoTheLastMatchingFolderUnderTheFirstFreeName)
{
    // The two older files stay as they are; the new one takes the next number.
    for (const QString &nome : {QStringLiteral("Encomenda-Lista de Preços.pdf"), QStringLiteral("Encomenda-Lista de Preços (1).pdf")}) {
        QFile f(pastaCompra + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    const ImprimirMapaComparativoPDF::Saida s = ImprimirMapaComparativoPDF::Escreve(documento());
    ASSERT_EQ(s.resultado, Resultado::Escrito);
    EXPECT_EQ(s.ficheiro, pastaCompra + QStringLiteral("/Encomenda-Lista de Preços (2).pdf"));
    QFile antigo(pastaCompra + QStringLiteral("/Encomenda-Lista de Preços.pdf"));
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));

    EXPECT_TRUE(pdfcheck::isValid(s.ficheiro));
    const QString texto = pdfcheck::text(s.ficheiro);
    for (const char *esperado : {"NOTA DE ENCOMENDA - LISTA DE TRABALHOS", "COFRAGENS", "Obra: Escola Norte", "Local da Obra: Braga",
                                 "ALFA LDA", "Cofragem de laje 3", "75,00 €", "Rodapé da firma", "Pág. 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

TEST_F(ImprimirMapaComparativoPDFTest, ALongListRunsOverPagesNumberedFromOneEachTime)
{
    for (int vez = 0; vez < 2; ++vez) {
        const ImprimirMapaComparativoPDF::Saida s = ImprimirMapaComparativoPDF::Escreve(documento(20));
        ASSERT_EQ(s.resultado, Resultado::Escrito);
        EXPECT_TRUE(pdfcheck::isValid(s.ficheiro));
        EXPECT_EQ(pdfcheck::info(s.ficheiro).value(QStringLiteral("Pages")), QStringLiteral("2"));
        const QString texto = pdfcheck::text(s.ficheiro);
        EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 1")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 2")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Pág. 3")));
    }
}

// Every line of the head as long as the budget's properties take (the works' name, its place,
// owner and reference) is written whole in the list's head, within the sheet and over none of the
// head's other texts: from 150 characters the list dropped what two lines of the name did not
// hold, and from 110 a place, owner or reference ran off the sheet.
TEST_F(ImprimirMapaComparativoPDFTest, EveryHeadLineOfAnyLengthWrapsInTheHeadWithinTheSheet)
{
    for (const int tamanho : nomeslongos::Comprimentos) {
        SCOPED_TRACE(tamanho);
        ImprimirMapaComparativoPDF::Documento d = documento();
        nomeslongos::PreencheCabecalho(d.cabecalho, tamanho);
        const ImprimirMapaComparativoPDF::Saida s = ImprimirMapaComparativoPDF::Escreve(d);
        ASSERT_EQ(s.resultado, Resultado::Escrito);
        for (const QString &f : nomeslongos::Faltas(s.ficheiro, nomeslongos::TextosCabecalho(tamanho)))
            ADD_FAILURE() << f.toStdString();
    }
}

TEST_F(ImprimirMapaComparativoPDFTest, NothingIsWrittenWithoutAFolderAnAwardOrAConfirmedSelection)
{
    const auto ficheiros = [this] { return QDir(pastaCompra).entryList(QDir::Files); };
    ImprimirMapaComparativoPDF::Documento d = documento();
    d.empresaAdjudicada.clear();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não existe nenhuma proposta adjudicada."));
    EXPECT_EQ(ImprimirMapaComparativoPDF::Escreve(d).resultado, Resultado::SemAdjudicada);

    d = documento();
    d.seleccao = [](const std::vector<ImprimirMapaComparativo::LinhaMapa> &, bool) { return std::optional<std::vector<bool>>(); };
    EXPECT_EQ(ImprimirMapaComparativoPDF::Escreve(d).resultado, Resultado::Cancelado);

    // "Betão-Armado" names the folder "A - Betão-Armado" as "Armado": no folder is the supply's.
    d = documento();
    d.fornecimento = QStringLiteral("Betão-Armado");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pastaCompra).path() + QStringLiteral("/A - Betão-Armado")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Betão-Armado"));
    EXPECT_EQ(ImprimirMapaComparativoPDF::Escreve(d).resultado, Resultado::SemPasta);

    d = documento();
    d.obra = QStringLiteral("O-99");
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O-99.custos"));
    EXPECT_EQ(ImprimirMapaComparativoPDF::Escreve(d).resultado, Resultado::SemPasta);
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_TRUE(ficheiros().isEmpty());
}

} // namespace
