/*
 * Checks the shared window helpers: placing the grid and the strip of controls below it, fitting
 * row heights, remembering window sizes, and applying fonts and colours. Sizes are given in twips
 * and land on whole pixels of 15 twips, so many expected values are rounded ones. The helpers read
 * and change global fields and stored settings besides the widgets they are handed. The fixture
 * therefore saves those fields before a test and puts them back after it, while the tests build
 * their own small windows.
 */
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/grid/JanelaGrelha.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

namespace twJanelas = ui::twips;

// Restores the shared fields a test changes.
class JanelasTest : public ::testing::Test
{
protected:
    // The values come from whatever ran before, so they are read here and not assumed.
    void SetUp() override
    {
        barra = BarraFerramentasVisivel;
        esquema = EsquemaCores;
        reorcamentacao = ModoReorcamentacao;
        fonte = FonteGeral;
        tamanho = TamanhoFonteGeral;
    }
    void TearDown() override
    {
        BarraFerramentasVisivel = barra;
        EsquemaCores = esquema;
        ModoReorcamentacao = reorcamentacao;
        FonteGeral = fonte;
        TamanhoFonteGeral = tamanho;
        // These four are not saved: they go back to 0, and a test that needs a main window sets
        // them itself.
        AlturaPrincipal = LarguraPrincipal = EsquerdaPrincipal = TopoPrincipal = 0;
    }

    bool barra = false, reorcamentacao = false;
    int esquema = 1, tamanho = 8;
    QString fonte;
};

TEST_F(JanelasTest, TheGridFillsTheWindowAboveTheStripItKeeps)
{
    struct Caso
    {
        bool barra;
        // Picks the height kept free under the grid: 450 twips for 1, 750 for 2, none for 0. With
        // the toolbar hidden nothing is kept, whatever the mode.
        int modo;
        int alturaGrelha;
    };
    // The grid starts at 300, so the first case leaves 6000 - 300 - 450 = 5250 twips, or 350
    // pixels.
    const Caso casos[] = {{true, 1, 6000 - 300 - 450}, {true, 2, 6000 - 300 - 750}, {false, 2, 6000 - 300},
                          {true, 0, 6000 - 300}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.modo + (caso.barra ? 10 : 0));
        QWidget janela;
        ui::FlexGrid grelha(&janela), segunda(&janela);
        twJanelas::move(grelha, 0, 300, 1000, 1000);
        twJanelas::move(segunda, 0, 300, 1000, 1000);
        BarraFerramentasVisivel = caso.barra;
        FuncoesPublicas::PosicionaGrelha(8000, 6000, &grelha, &segunda, 1, caso.modo);
        // Twips land on whole pixels.
        EXPECT_EQ(twJanelas::left(grelha), 30);
        // 30 twips stay free on either side: 8000 - 60 = 7940.
        EXPECT_EQ(grelha.width(), twJanelas::toPixelsX(7940));
        EXPECT_EQ(grelha.height(), twJanelas::toPixelsY(caso.alturaGrelha));
        EXPECT_EQ(grelha.Appearance(), 0);
        EXPECT_EQ(grelha.BackColorSel(), RGB(170, 190, 250));
        // The fifth argument is 1, so only the first grid is placed and the second keeps its
        // width.
        EXPECT_EQ(segunda.width(), twJanelas::toPixelsX(1000));
    }

    QWidget janela;
    ui::FlexGrid grelha(&janela), segunda(&janela);
    twJanelas::move(segunda, 0, 300, 1000, 1000);
    grelha.setBackColor(RGB(1, 2, 3));
    // Here 2 picks the second grid, and the final false leaves its colours alone, so its selection
    // colour is still that of a new grid.
    FuncoesPublicas::PosicionaGrelha(8000, 6000, &grelha, &segunda, 2, 1, false);
    EXPECT_EQ(segunda.width(), twJanelas::toPixelsX(7940));
    EXPECT_EQ(segunda.height(), twJanelas::toPixelsY(1000)); // the second grid keeps its height
    EXPECT_EQ(segunda.BackColorSel(), ui::FlexGrid().BackColorSel());
}

TEST_F(JanelasTest, TheStripsControlsAreCentredInItAndSnapToTheGridsEdge)
{
    BarraFerramentasVisivel = true;
    QWidget janela;
    janela.resize(600, 400); // 6000 twips high
    ui::FlexGrid grelha(&janela);
    // PosicionaBotoes gets only the window and must find the grid among its children; the tests of
    // the strip give the grid this name.
    grelha.setObjectName(QStringLiteral("MSFG"));
    // The grid ends at 5100 in a window 6000 high, so the strip is the 900 twips below it.
    twJanelas::move(grelha, 30, 0, 8000, 5100);
    CommandB botao(&janela);
    twJanelas::move(botao, 60, 5400, 1200, 300);
    QLabel perto(QStringLiteral("Total"), &janela), longe(QStringLiteral("Soma"), &janela);
    // Starts 345 twips from the grid's left edge, the other label 405.
    twJanelas::move(perto, 30 + 345, 5200, 900, 240);
    twJanelas::move(longe, 30 + 405, 5300, 900, 240);
    QLineEdit acima(&janela);
    twJanelas::move(acima, 900, 1000, 900, 300); // in the grid's area: not in the strip
    CaixaImagem imagem(Qt::green, &janela);
    twJanelas::move(imagem, 900, 5500, 300, 300);

    FuncoesPublicas::PosicionaBotoes(&janela);
    const int faixa = 6000 - 5100;
    // A button takes the strip's whole height, while a label keeps its own and is centred.
    EXPECT_EQ(twJanelas::height(botao), faixa);
    EXPECT_EQ(twJanelas::top(botao), 5100);
    EXPECT_EQ(twJanelas::left(botao), 30);
    // 5100 + 450 - 120 = 5430, with 120 half the label's height.
    EXPECT_EQ(twJanelas::top(perto), 5100 + faixa / 2 - 120);
    // Not moved: 1000 twips are 66.7 pixels, set as 67, which reads back as 1005. The image's 5500
    // becomes 5505 in the same way, although it lies in the strip.
    EXPECT_EQ(twJanelas::top(acima), 1005);
    EXPECT_EQ(twJanelas::top(imagem), 5505);
    EXPECT_FALSE(botao.isHidden());
    // Snapped to the grid's edge, where the button stands already: each goes on after the one
    // before it, in their order, none over another.
    EXPECT_GE(perto.x(), botao.geometry().right());
    EXPECT_GE(longe.x(), perto.geometry().right());
    EXPECT_EQ(twJanelas::height(grelha), 5100) << "the strip keeps to its height";

    BarraFerramentasVisivel = false;
    // 500 twips are 33.3 pixels, set as 33, so an unmoved label reads back as 495.
    twJanelas::setLeft(longe, 500);
    FuncoesPublicas::PosicionaBotoes(&janela, true);
    // With the toolbar off the button is hidden, yet the labels are still laid out.
    EXPECT_TRUE(botao.isHidden());
    EXPECT_EQ(twJanelas::left(longe), 495); // kept where it was, the label it stood on moved on
    // The order has turned round: this label was pushed right by the button in the first call, and
    // now has to make way for the one at 495.
    EXPECT_GE(perto.x(), longe.geometry().right());
}

TEST_F(JanelasTest, AStripTooNarrowForItsButtonsGoesOnRowsThatTheGridMakesRoomFor)
{
    BarraFerramentasVisivel = true;
    QWidget janela;
    janela.resize(300, 400);
    ui::FlexGrid grelha(&janela);
    grelha.setObjectName(QStringLiteral("MSFG"));
    // The window is 300 pixels, 4500 twips, wide: too narrow for the four captions side by side.
    twJanelas::move(grelha, 30, 0, 4440, 5100);
    // Declared after the window, so the buttons are destroyed before it and are not deleted twice.
    std::vector<std::unique_ptr<CommandB>> botoes;
    for (const char *legenda : {"Eliminar Artigo", "Inserir Artigo", "Novo Artigo", "Sair"}) {
        botoes.push_back(std::make_unique<CommandB>(&janela));
        botoes.back()->setCaption(QString::fromLatin1(legenda));
        // They all start at one place and only 40 pixels wide, so the widths and positions checked
        // below must come from the layout.
        twJanelas::move(*botoes.back(), 0, 5400, 600, 300);
    }
    FuncoesPublicas::PosicionaBotoes(&janela);
    QRect juntos;
    for (std::size_t i = 0; i < botoes.size(); ++i) {
        const QRect r = botoes[i]->geometry();
        SCOPED_TRACE(i);
        EXPECT_GE(r.width(), botoes[i]->sizeHint().width()) << "wide enough for its caption";
        EXPECT_TRUE(janela.rect().contains(r));
        EXPECT_GE(r.top(), grelha.geometry().bottom()) << "under the grid";
        // Compares each button with those before it, so each pair is checked once.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(r.intersects(botoes[j]->geometry())) << j;
        juntos |= r;
    }
    // A single row would be as high as one button; more than two heights needs a second row at
    // least.
    EXPECT_GT(juntos.height(), 2 * botoes.front()->height()) << "on more than one row";
    // The extra rows take their height from the grid, not from space below the window.
    EXPECT_LT(twJanelas::height(grelha), 5100);
}

// A button at the right spanning the strip's two rows keeps its place while the lower row fits
// beside it, and gives up the lower row when that row needs the width.
TEST_F(JanelasTest, AButtonSpanningTwoRowsOfTheStripIsNeverCoveredByTheLowerRow)
{
    // The lower row is placed up to 30 + 4000 + 1900 = 5930 twips. At 700 pixels the tall button
    // starts at 9375, clear of it; at 420 it starts at 5175 and would be covered.
    for (const int largura : {700, 420}) {
        SCOPED_TRACE(largura);
        QWidget janela;
        janela.resize(largura, 400);
        ui::FlexGrid grelha(&janela);
        grelha.setObjectName(QStringLiteral("MSFG"));
        twJanelas::move(grelha, 30, 0, largura * 15 - 60, 5300);
        QPushButton sair(QStringLiteral("Sair"), &janela);
        // From 5350 to 6000, so it stands beside both the row at 5350 and the one at 5700.
        twJanelas::move(sair, largura * 15 - 30 - 1095, 5350, 1095, 650);
        QPushButton acima(QStringLiteral("Associar"), &janela);
        twJanelas::move(acima, 30, 5350, 1575, 300);
        std::vector<std::unique_ptr<QPushButton>> abaixo;
        for (const char *legenda : {"Inserir linhas adicionais", "Colar preços directos", "Concluído"}) {
            abaixo.push_back(std::make_unique<QPushButton>(QString::fromLatin1(legenda), &janela));
            // The size is read after the button was added, so the first stands at 30 and the next
            // at 2030 and 4030.
            twJanelas::move(*abaixo.back(), 30 + 2000 * int(abaixo.size() - 1), 5700, 1900, 300);
        }
        FuncoesPublicas::PosicionaBotoes(&janela, true);
        for (const auto &b : abaixo) {
            EXPECT_FALSE(b->geometry().intersects(sair.geometry())) << b->text().toStdString();
            EXPECT_TRUE(janela.rect().contains(b->geometry())) << b->text().toStdString();
        }
        // Its bottom lies under the lower row's top only while it still spans both rows.
        EXPECT_EQ(sair.geometry().bottom() > abaixo.front()->y(), largura == 700) << "spans both rows where there is room";
    }
}

TEST_F(JanelasTest, RowHeightsFitTheWrappedTextAndHiddenRowsStayHidden)
{
    ui::FlexGrid grelha;
    QLabel label;
    grelha.setCols(2);
    grelha.setRows(4);
    grelha.setColWidth(1, 1600);
    grelha.setTextMatrix(1, 1, QString());
    grelha.setTextMatrix(2, 1, QStringLiteral("Fornecimento e assentamento de tubagem em PVC rígido, "
                                              "incluindo acessórios, abertura e tapamento de roços"));
    // A height of 0 hides a row; fitting must not bring it back.
    grelha.setRowHeight(3, 0);
    // The label does the measuring, so its font decides the heights.
    FuncoesPublicas::AjustaAlturaLinhas(grelha, 1, label);
    label.setText(QStringLiteral("......"));
    // The text is wrapped at 100 twips less than the column's 1600, and 100 twips are added to the
    // height. An empty cell is as high as this one line.
    const int umaLinha = twJanelas::fromPixelsY(label.heightForWidth(twJanelas::toPixelsX(1500))) + 100;
    EXPECT_EQ(grelha.RowHeight(1), umaLinha);
    EXPECT_GT(grelha.RowHeight(2), umaLinha + 200);
    EXPECT_EQ(grelha.RowHeight(3), 0);
    // Fitting must leave the grid's redraw on.
    EXPECT_TRUE(grelha.Redraw());
}

// Rows fitted when first needed are measured as the fitting stood: its texts, its column's width
// and its label's font, with the label gone and the texts and width changed since.
TEST_F(JanelasTest, RowsFittedLaterTakeTheHeightsTheFittingGaveAtOnce)
{
    const QString longo = QStringLiteral("Fornecimento e assentamento de tubagem em PVC rígido, incluindo acessórios");
    // Gives both grids the same texts, of lengths that vary by row: every third row a short word,
    // the others the first r letters of the long text, wrapping round at its length.
    const auto prepara = [&](ui::FlexGrid &g) {
        g.setCols(2);
        g.setRows(200);
        g.setColWidth(1, 1600);
        for (int r = 1; r < g.Rows(); ++r)
            g.setTextMatrix(r, 1, r % 3 ? longo.left(r % longo.size()) : QStringLiteral("Betão"));
    };
    ui::FlexGrid grelha, referencia;
    prepara(grelha);
    prepara(referencia);
    // Declared outside the label's block, so it is still there when the waiting rows are measured.
    FuncoesPublicas::AlturasTexto cache;
    std::vector<int> alturas;
    {
        QLabel label;
        label.setFont(QFont(QStringLiteral("Liberation Serif"), 14));
        // With the cache, rows may wait until their height is asked for; the second grid is fitted
        // without one and gives the heights to compare with.
        FuncoesPublicas::AjustaAlturaLinhas(grelha, 1, label, &cache);
        FuncoesPublicas::AjustaAlturaLinhas(referencia, 1, label);
        for (int r = 0; r < referencia.Rows(); ++r)
            alturas.push_back(referencia.RowHeight(r));
    }
    // Makes sure that many rows are really still waiting; otherwise the changes below would test
    // nothing.
    EXPECT_GT(grelha.model().rowsAwaitingFit(), 100);
    // A row measured with these new values would come out one line high, so a wrong late
    // measurement shows.
    grelha.setColWidth(1, 6000);
    for (int r = 1; r < grelha.Rows(); ++r)
        grelha.setTextMatrix(r, 1, QStringLiteral("x"));
    // Read from the last row up, so the heights can't depend on being asked for in order.
    for (int r = grelha.Rows() - 1; r >= 0; --r)
        EXPECT_EQ(grelha.RowHeight(r), alturas[std::size_t(r)]) << r;
    // Row 1 holds a single letter and takes one line; a higher row must exist, or equal heights
    // would prove little.
    EXPECT_NE(*std::max_element(alturas.begin(), alturas.end()), alturas[1]);
}

TEST_F(JanelasTest, AWindowReopensAtTheSizeItWasClosedAtWithinTheMainWindow)
{
    AlturaPrincipal = 15000;
    LarguraPrincipal = 20000;
    EsquerdaPrincipal = 1510;
    TopoPrincipal = 750;
    {
        QWidget janela;
        janela.setObjectName(QStringLiteral("frmTamanhos"));
        FuncoesPublicas::RestauraTamanhoForm(&janela);
        EXPECT_EQ(twJanelas::height(janela), 12000);
        EXPECT_EQ(janela.width(), twJanelas::toPixelsX(10000));
        // Centred on the main window: half its width plus its left, less half the window's own
        // width, 6510 twips or 434 pixels. The top is worked out likewise: 2250.
        EXPECT_EQ(janela.x(), twJanelas::toPixelsX(10000 + 1510 - 5000));
        EXPECT_EQ(twJanelas::top(janela), 7500 + 750 - 6000);
        // 7005 is 467 whole pixels, so it is stored and read back without rounding.
        twJanelas::setHeight(janela, 7005);
        twJanelas::setWidth(janela, 9000);
        FuncoesPublicas::GravaTamanhoForm(&janela);
    }
    // The setting's name is H and the window's object name, so the second window, named alike,
    // finds the size the first one stored.
    EXPECT_EQ(settings::GetSetting("VidAdud", "Settings", "HfrmTamanhos"), "7005");
    QWidget outra;
    outra.setObjectName(QStringLiteral("frmTamanhos"));
    FuncoesPublicas::RestauraTamanhoForm(&outra);
    EXPECT_EQ(twJanelas::height(outra), 7005);
    EXPECT_EQ(twJanelas::width(outra), 9000);

    // The main window is now smaller than the stored size: the height 7005 is cut to 6000, and the
    // width 9000 to 7200, nine tenths of 8000.
    AlturaPrincipal = 6000;
    LarguraPrincipal = 8000;
    FuncoesPublicas::RestauraTamanhoForm(&outra);
    EXPECT_EQ(twJanelas::height(outra), 6000);
    EXPECT_EQ(twJanelas::width(outra), 7200);
}

TEST_F(JanelasTest, TheStandardStylingGivesTheDataControlsOneFontAndLeavesTheOthers)
{
    QWidget janela;
    janela.setObjectName(QStringLiteral("frmEstilo"));
    QLineEdit texto(&janela);
    texto.setObjectName(QStringLiteral("txtNome"));
    QPalette paleta = texto.palette();
    paleta.setColor(QPalette::Base, Qt::yellow);
    // A background chosen beforehand must survive the styling, which is to change the font only.
    texto.setPalette(paleta);
    QLabel titulo(QStringLiteral("Nome"), &janela), medida(QStringLiteral("Label de apoio"), &janela);
    titulo.setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    // A label of this name is styled, while the plain label beside it keeps its own font.
    medida.setObjectName(QStringLiteral("Label"));
    QLineEdit picNome(&janela);
    // This name keeps the font set below, though an ordinary text box is given the common one.
    picNome.setObjectName(QStringLiteral("PICNome"));
    picNome.setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    QComboBox lista(&janela);
    QLabel soma(QStringLiteral("0,00"), &janela);
    soma.setObjectName(QStringLiteral("soma"));
    QGroupBox quadro(&janela);
    QLabel dentro(QStringLiteral("Dentro"), &quadro);
    // An explicit font, so the label doesn't take the one its group box is given.
    dentro.setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    ui::FlexGrid grelha(&janela);

    FonteGeral = QStringLiteral("MS Sans Serif");
    TamanhoFonteGeral = 8;
    // The call replaces this font and size, in the shared fields as well: 8 points become 9.
    // TearDown restores both.
    FuncoesPublicas::AplicaEstiloForm(&janela, FonteGeral, TamanhoFonteGeral);
    EXPECT_EQ(FonteGeral, "Kalinga");
    EXPECT_EQ(TamanhoFonteGeral, 9);

    EXPECT_EQ(texto.font().family(), "Kalinga");
    EXPECT_EQ(texto.font().pointSize(), 9);
    EXPECT_EQ(texto.palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(grelha.font().family(), "Kalinga");
    EXPECT_EQ(grelha.Appearance(), 0);
    EXPECT_EQ(titulo.font().family(), "DejaVu Serif");
    EXPECT_EQ(medida.font().family(), "Kalinga");
    EXPECT_EQ(picNome.font().family(), "DejaVu Serif");
    // One point more than the other controls.
    EXPECT_EQ(lista.font().pointSize(), 10);
    EXPECT_TRUE(soma.font().bold());
    EXPECT_EQ(soma.palette().color(QPalette::WindowText), QColor(220, 90, 20));
    EXPECT_EQ(quadro.font().family(), "Kalinga");
    EXPECT_EQ(dentro.font().family(), "DejaVu Serif"); // a frame's font is its own

    // "Kalinga" is drawn with an installed family.
    const QString desenhada = QFontInfo(texto.font()).family();
    // font() gives back the family asked for, QFontInfo the one really used, which shows that a
    // substitute was found.
    EXPECT_NE(desenhada, "Kalinga");
    EXPECT_TRUE(QFontDatabase::families().contains(desenhada));
}

TEST_F(JanelasTest, TheColourSchemesCycleAndStayPutInReBudgetingMode)
{
    EsquemaCores = 3;
    std::vector<int> vistos;
    for (int i = 0; i < 5; ++i) {
        FuncoesPublicas::MudaCoresTema();
        vistos.push_back(EsquemaCores);
    }
    // After 5 comes 1, so five steps from 3 pass through every scheme and end at 3 again.
    EXPECT_EQ(vistos, (std::vector<int>{4, 5, 1, 2, 3}));
    EXPECT_EQ(RGB(CorFundoR, CorFundoG, CorFundoB), RGB(255, 255, 225));

    ModoReorcamentacao = true;
    FuncoesPublicas::MudaCoresTema();
    // The number still moves on to 4, but the colours remain those of scheme 3 until the mode is
    // left and they are applied again.
    EXPECT_EQ(EsquemaCores, 4);
    EXPECT_EQ(RGB(CorFundoR, CorFundoG, CorFundoB), RGB(255, 255, 225));
    ModoReorcamentacao = false;
    FuncoesPublicas::AplicaCoresTema();
    EXPECT_EQ(RGB(CorFundoR, CorFundoG, CorFundoB), RGB(253, 250, 255));

    // 0 is not a scheme: applying it writes 1 back to the field and gives white.
    EsquemaCores = 0;
    FuncoesPublicas::AplicaCoresTema();
    EXPECT_EQ(EsquemaCores, 1);
    EXPECT_EQ(RGB(CorFundoR, CorFundoG, CorFundoB), RGB(255, 255, 255));
}

TEST_F(JanelasTest, TheHeaderTakesTheColoursOfTheActiveFirm)
{
    struct Caso
    {
        const char *empresa;
        // -1 stands for a colour that is not set, so a firm may set the background alone, or
        // neither colour.
        int fundo;
        int texto;
    };
    const Caso casos[] = {{"Solvarin", RGB(181, 84, 0), RGB(255, 255, 255)},
                          {"duravio", RGB(181, 100, 0), RGB(255, 255, 255)},
                          {"Tornevia", RGB(210, 250, 200), -1},
                          {"Carvelo", -1, -1},
                          {"Outra", -1, -1}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.empresa);
        // The helper is handed only the grid and takes the firm from this setting, so it is stored
        // before each call.
        settings::SaveSetting("VidAdud", "Autorizacoes", "CarveloTornevia", caso.empresa);
        ui::FlexGrid grelha;
        grelha.setCols(4);
        grelha.setRows(5);
        FuncoesPublicas::PintaCabecalhoEmpresa(grelha);
        for (int c = 0; c < 4; ++c) {
            const ui::FlexCellStyle *estilo = grelha.cellStyle(0, c);
            // A cell without a style of its own gives a null pointer, counted as -1 like an unset
            // colour.
            EXPECT_EQ(estilo ? estilo->backColor : -1, caso.fundo);
            EXPECT_EQ(estilo ? estilo->foreColor : -1, caso.texto);
        }
        // Only the heading row is painted; a cell below it must not even be given a style.
        EXPECT_EQ(grelha.cellStyle(1, 1), nullptr);
    }
    // Removed so that the last firm doesn't colour the headings of later tests.
    settings::DeleteSetting("VidAdud", "Autorizacoes", "CarveloTornevia");
}

} // namespace
