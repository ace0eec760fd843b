#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A dialog's foot: "Importar modelo", "Aplicar", "Cancelar" and "Aceitar", in every language,
// on the program's own button and on Qt's, in a window from far too small to wide.
class BarraBotoesTest : public ::testing::TestWithParam<float>
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        IdiomaActual = GetParam();
        janela.setAttribute(Qt::WA_DontShowOnScreen);
        for (int numero : {5533, 240, 220}) {
            auto *b = CommandB::Novo(Linguagens2::Traduz(numero), "b", &janela);
            b->setFixedSize(60, 20); // a size set by hand before, too narrow for its caption
            botoes.push_back(b);
        }
        botoes.push_back(new QPushButton(Linguagens2::Traduz(221), &janela));
    }
    void TearDown() override { IdiomaActual = idiomaGuardado; }

    QList<QWidget *> lista() const { return QList<QWidget *>(botoes.begin(), botoes.end()); }

    // Every button wholly inside the window, its caption whole where the window is wide enough
    // for it, none over another, and read from the top left in the order given.
    void verifica(int largura, const char *onde) const
    {
        SCOPED_TRACE(std::string(onde) + " at width " + std::to_string(largura));
        for (std::size_t i = 0; i < botoes.size(); ++i) {
            const QWidget *b = botoes[i];
            EXPECT_TRUE(janela.rect().contains(b->geometry())) << i;
            if (largura >= 2 * BarraBotoes::Margem + b->sizeHint().width()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << i;
                EXPECT_GE(b->width(), BarraBotoes::LarguraMinima - 1) << i;
            }
            for (std::size_t j = i + 1; j < botoes.size(); ++j) {
                EXPECT_FALSE(b->geometry().intersects(botoes[j]->geometry())) << i << " " << j;
                const QRect a = b->geometry(), c = botoes[j]->geometry();
                const bool mesmaLinha = a.top() <= c.bottom() && c.top() <= a.bottom();
                EXPECT_TRUE(a.bottom() < c.top() || (mesmaLinha && a.right() < c.left())) << i << " before " << j;
            }
        }
    }

    const float idiomaGuardado = IdiomaActual;
    QWidget janela;
    std::vector<QWidget *> botoes;
};

TEST_P(BarraBotoesTest, PlacedBarStaysAtTheBottomRightInsideTheWindowAtAnySize)
{
    BarraBotoes *barra = BarraBotoes::Coloca(janela, lista());
    janela.resize(900, 500);
    janela.show();
    // Wide: one row, the last button at the margin from the right and bottom edges.
    verifica(900, "placed");
    EXPECT_EQ(botoes.back()->geometry().right(), 900 - BarraBotoes::Margem - 1);
    EXPECT_EQ(botoes.back()->geometry().bottom(), 500 - BarraBotoes::Margem - 1);
    for (const QWidget *b : botoes)
        EXPECT_EQ(b->geometry().bottom(), botoes.back()->geometry().bottom());
    EXPECT_EQ(barra->Topo(), std::min(botoes.front()->y(), botoes.back()->y()));
    EXPECT_EQ(botoes[2]->geometry().right() + 1 + BarraBotoes::Espaco, botoes[3]->x());
    // Narrow and short: rows above, the window's top kept in view; then wide again.
    for (const auto &[largura, altura] : {std::pair{300, 100}, std::pair{170, 160}}) {
        janela.resize(largura, altura);
        verifica(largura, "placed");
        EXPECT_LE(barra->Topo(), botoes.back()->y());
    }
    janela.resize(900, 500);
    verifica(900, "placed, widened again");
    EXPECT_EQ(botoes.front()->geometry().bottom(), botoes.back()->geometry().bottom());
}

TEST_P(BarraBotoesTest, PlacedBarFollowsACaptionThatGrowsAndLeavesHiddenButtonsOut)
{
    BarraBotoes *barra = BarraBotoes::Coloca(janela, lista());
    janela.resize(900, 500);
    janela.show();
    botoes[1]->hide();
    static_cast<CommandB *>(botoes[2])->setCaption(Linguagens2::Traduz(220) + QStringLiteral(" ") + Linguagens2::Traduz(5533));
    barra->Reposiciona();
    EXPECT_GE(botoes[2]->width(), botoes[2]->sizeHint().width());
    EXPECT_EQ(botoes[0]->geometry().right() + 1 + BarraBotoes::Espaco, botoes[2]->x());
}

TEST_P(BarraBotoesTest, RowOfALaidOutWindowKeepsEveryCaptionWhole)
{
    // A flat-faced button stretches down by default; nothing above stretches, so a tall window
    // would stretch the buttons instead.
    botoes.insert(botoes.begin() + 1, CommandB::Novo(Linguagens2::Traduz(204), "plano", &janela, false));
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLabel(QStringLiteral("Texto"), &janela));
    layout->addLayout(BarraBotoes::Linha(lista().mid(1), {botoes[0]}));
    janela.resize(janela.minimumSizeHint().width(), 300);
    janela.show();
    verifica(janela.width(), "in a row at its least width");
    EXPECT_LT(botoes[0]->geometry().right() + BarraBotoes::Espaco, botoes[1]->x());
    janela.resize(1200, 600);
    QApplication::processEvents();
    verifica(1200, "in a row, wide");
    // Left button at the left, the others together at the right, none stretched.
    EXPECT_LT(botoes[0]->x(), 50);
    EXPECT_GT(botoes[1]->x(), 600);
    for (const QWidget *b : botoes) {
        EXPECT_EQ(b->width(), b->sizeHint().width());
        EXPECT_EQ(b->height(), std::max(b->sizeHint().height(), b->minimumHeight()));
    }
    EXPECT_EQ(botoes[2]->geometry().right() + 1 + BarraBotoes::Espaco, botoes[3]->x());
}

INSTANTIATE_TEST_SUITE_P(QuatroIdiomas, BarraBotoesTest, ::testing::Values(1.0f, 2.0f, 3.0f, 4.0f));
