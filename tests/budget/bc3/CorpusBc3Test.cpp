#include "budget/bc3/ExportacaoBc3.h"
#include "budget/bc3/ImportacaoBc3.h"
#include "budget/bc3/LeitorBc3.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/ResumoCapitulos.h"

#include "platform/db/Recordset.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace {

// The folder of budgets other programs wrote: the environment's BREVANTIX_BC3_CORPUS, else the
// one beside the source tree.
QString pastaCorpus()
{
    const QString ambiente = qEnvironmentVariable("BREVANTIX_BC3_CORPUS");
    return ambiente.isEmpty() ? QStringLiteral(BREVANTIX_BC3_CORPUS) : ambiente;
}

class CorpusBc3Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(QDir(pastaCorpus()).filePath(QStringLiteral("disid-testfull.bc3"))).isFile())
            GTEST_SKIP() << "The FIEBDC-3 corpus folder was not found at " << pastaCorpus().toStdString()
                         << " (set BREVANTIX_BC3_CORPUS): its tests are skipped";
    }
    FixtureOrcamento m_fixture;
    QString m_caminho = m_fixture.pasta(QStringLiteral("Corpus.bvx"));

    ImportacaoBc3::Resultado importa(const QString &nome)
    {
        const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(nome));
        EXPECT_TRUE(l.ficheiro) << l.erro.toStdString();
        if (!l.ficheiro)
            return {};
        return ImportacaoBc3::ImportaOrcamento(*l.ficheiro, m_caminho, m_fixture.caminhoBaseDados(),
                                               [](const std::vector<ImportacaoBc3::Diferenca> &) { return false; });
    }
};

// Every chapter is at the file's price or listed with the sum of its lines, which is the
// budget's own figure for it; the articles are at the file's prices.
void exigeFigurasDoFicheiro(const QString &caminho, const ImportacaoBc3::Resultado &r, const Bc3::Ficheiro &f)
{
    db::Database o = db::Database::open(caminho);
    const ResumoCapitulos resumo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
    std::map<QString, const ImportacaoBc3::Diferenca *> listadas;
    for (const ImportacaoBc3::Diferenca &d : r.diferencas) {
        EXPECT_TRUE(d.capitulo) << d.codigo.toStdString() << " is an article the engine prices otherwise";
        listadas[d.codigo] = &d;
    }
    for (const ResumoCapitulos::Capitulo &c : resumo.Capitulos()) {
        const QString codigo = resumo.Linhas()[c.linha].art;
        const Bc3::Conceito *conceito = f.procura(codigo);
        ASSERT_TRUE(conceito) << codigo.toStdString();
        const auto it = listadas.find(codigo);
        if (it == listadas.end())
            EXPECT_DOUBLE_EQ(c.total, conceito->preco) << codigo.toStdString();
        else
            EXPECT_DOUBLE_EQ(c.total, it->second->precoMotor) << codigo.toStdString();
    }
    const Bc3::Conceito &raiz = f.conceitos[std::size_t(f.raiz)];
    const auto it = listadas.find(raiz.codigo);
    EXPECT_DOUBLE_EQ(resumo.PrecoTotal(), it == listadas.end() ? raiz.preco : it->second->precoMotor);
}

TEST_F(CorpusBc3Test, TheSmallDatabaseImportsWithItsChaptersAndMeasurements)
{
    const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("disid-test.bc3")));
    ASSERT_TRUE(l.ficheiro) << l.erro.toStdString();
    const ImportacaoBc3::Resultado r = importa(QStringLiteral("disid-test.bc3"));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.capitulos, 3);
    EXPECT_EQ(r.artigos, 5);
    EXPECT_EQ(r.medicoes, 8);
    // Chapter 01 is what its measured lines come to (10 x 10 + 20 x 2.4); 02 states a price its
    // lines do not give.
    std::map<QString, double> listadas;
    for (const ImportacaoBc3::Diferenca &d : r.diferencas)
        listadas[d.codigo] = d.precoMotor;
    EXPECT_FALSE(listadas.count(QStringLiteral("01")));
    EXPECT_EQ(listadas[QStringLiteral("02")], 148);
    exigeFigurasDoFicheiro(m_caminho, r, *l.ficheiro);
}

TEST_F(CorpusBc3Test, TheRoadBudgetImportsAtTheFilesFiguresOrListsEachDifference)
{
    const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("disid-testfull.bc3")));
    ASSERT_TRUE(l.ficheiro) << l.erro.toStdString();
    EXPECT_EQ(l.ficheiro->conceitos.size(), 306u);
    EXPECT_EQ(l.ficheiro->medicoes.size(), 358u);
    EXPECT_EQ(l.ficheiro->moeda, QStringLiteral("EUR"));
    const ImportacaoBc3::Resultado r = importa(QStringLiteral("disid-testfull.bc3"));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const auto raiz = std::find_if(r.diferencas.begin(), r.diferencas.end(),
                                   [](const ImportacaoBc3::Diferenca &d) { return d.codigo == QLatin1String("OBRA"); });
    ASSERT_NE(raiz, r.diferencas.end());
    EXPECT_DOUBLE_EQ(raiz->precoFicheiro, 1409291.73);
    exigeFigurasDoFicheiro(m_caminho, r, *l.ficheiro);

    // Exported and imported again, the budget keeps its chapters' and its own totals to the cent.
    db::Database o = db::Database::open(m_caminho, db::Database::Mode::ReadOnly);
    const ExportacaoBc3::Exportacao e = ExportacaoBc3::Exporta(o, ExportacaoBc3::Codificacao::Utf8);
    const ResumoCapitulos antes = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
    o.close();
    const Bc3::Leitura outra = Bc3::Le(e.bytes);
    ASSERT_TRUE(outra.ficheiro) << outra.erro.toStdString();
    const QString volta = m_fixture.pasta(QStringLiteral("Volta.bvx"));
    const ImportacaoBc3::Resultado r2 = ImportacaoBc3::ImportaOrcamento(
        *outra.ficheiro, volta, m_fixture.caminhoBaseDados(), [](const std::vector<ImportacaoBc3::Diferenca> &) { return false; });
    EXPECT_TRUE(r2.diferencas.empty()) << ImportacaoBc3::TextoDiferencas(r2.diferencas, 2).toStdString();
    db::Database v = db::Database::open(volta, db::Database::Mode::ReadOnly);
    const ResumoCapitulos depois = ResumoCapitulos::Le(v, ResumoCapitulos::Preco::Venda);
    ASSERT_EQ(antes.Capitulos().size(), depois.Capitulos().size());
    for (std::size_t i = 0; i < antes.Capitulos().size(); ++i)
        EXPECT_EQ(antes.Capitulos()[i].centimos, depois.Capitulos()[i].centimos) << i;
    EXPECT_EQ(MotorPrecos::EmCentimos(antes.PrecoTotal()), MotorPrecos::EmCentimos(depois.PrecoTotal()));
}

} // namespace
