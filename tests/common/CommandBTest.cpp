/*
 * Drives a CommandB by hand-made mouse and key events and by direct timer ticks, then reads back
 * its size, its highlight, its colours and the Click signals it sent. What counts as the widget
 * under the pointer is a variable that the tests set through a static hook, so no real cursor
 * takes part. Moving the event position does not change that variable: a test that needs both must
 * set both. The fixture records each Click reason in order. Caption rules, construction from a
 * property set and the drawn face are tested without the fixture.
 */
#include "common/CommandB.h"
#include "common/Cores.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The widget the tests declare to be under the pointer, null for none. It lives outside the
// fixture because the function that reads it takes no arguments.
QWidget *commandBTestSobCursor = nullptr;

QWidget *commandBTestJanela()
{
    return commandBTestSobCursor;
}

} // namespace

// A shown button with the pointer placed by the test.
class CommandBTest : public ::testing::Test
{
protected:
    // The hook goes in before the button exists, so the button sees the declared widget from its
    // first tick. The recorder is connected before the window is shown, so no Click can be missed.
    void SetUp() override
    {
        CommandB::setJanelaSobCursor(&commandBTestJanela);
        commandBTestSobCursor = nullptr;
        janela.resize(300, 100);
        botao = new CommandB(&janela);
        botao->move(10, 10);
        connect();
        janela.show();
    }
    // The hook is static and would outlast the test, so it is cleared here, while the window and
    // the button still exist.
    void TearDown() override
    {
        CommandB::setJanelaSobCursor(nullptr);
        commandBTestSobCursor = nullptr;
    }

    void connect()
    {
        // The qualified name is needed: a plain connect would find the fixture's own method.
        QObject::connect(botao, &CommandB::Click, [this](int razao) { cliques.push_back(razao); });
    }
    // Delivery is synchronous, so the button has already reacted when this returns. The position
    // is in the button's own coordinates.
    void rato(QEvent::Type tipo, QPoint onde, Qt::MouseButton b = Qt::LeftButton)
    {
        // A release reports no button still held, while a press reports its own. A move is sent
        // with NoButton, which leaves both fields empty.
        QMouseEvent e(tipo, QPointF(onde), botao->mapToGlobal(QPointF(onde)), b,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : b, Qt::NoModifier);
        QApplication::sendEvent(botao, &e);
    }
    // A key other than space carries a carriage return as its text, Key_A included, so the key
    // code is what tells them apart. With repete set, the event is marked as the auto-repeat of a
    // held key.
    void tecla(QEvent::Type tipo, int key, bool repete = false)
    {
        QKeyEvent e(tipo, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"), repete);
        QApplication::sendEvent(botao, &e);
    }

    QWidget janela;
    // Owned by janela, its parent, which deletes it.
    CommandB *botao = nullptr;
    // Compared as a whole list, so a second Click fails a test just as a missing one does.
    std::vector<int> cliques;
};

TEST(CommandBRules, HoverColourFollowsThePortugueseCaption)
{
    // The match is on the whole caption and its case: "sair" and "Sair já" fall to the general
    // colour, although "Sair" has its own.
    const struct { const char *caption; int cor; } casos[] = {
        {"Sair", RGB(80, 150, 50)},       {"Aceitar", RGB(80, 150, 50)},
        {"Eliminar Artigo", RGB(190, 90, 0)}, {"Anular", RGB(190, 90, 0)},
        {"Inserir", RGB(0, 160, 220)},    {"Exit", RGB(0, 160, 220)},
        {"sair", RGB(0, 160, 220)},       {"Sair já", RGB(0, 160, 220)},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(CommandB::corRealce(QString::fromUtf8(caso.caption)), caso.cor) << caso.caption;

    CommandB botao;
    botao.setCaption(QStringLiteral("Sair"));
    // A colour set by hand does not win: the getter still answers the one that belongs to "Sair".
    botao.setHoverColor(RGB(1, 2, 3));
    EXPECT_EQ(botao.HoverColor(), RGB(80, 150, 50));
}

TEST(CommandBRules, AccessKeyIsReadFromTheEndOfTheCaption)
{
    // Doubled ampersands are paired from the end. In "&&&a" the last two form a pair, which leaves
    // the first one to mark the "&" after it; pairing from the start would give "a". With two
    // single marks, as in "a&b&c", the later one counts, and a mark with nothing after it gives a
    // null QChar.
    const struct { const char *caption; QChar tecla; } casos[] = {
        {"&Ok", u'O'}, {"Ok&", QChar()}, {"&&", QChar()}, {"&&&a", u'&'},
        {"Gravar && &Sair", u'S'}, {"Sem tecla", QChar()}, {"a&b&c", u'c'},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(CommandB::teclaAcesso(QString::fromUtf8(caso.caption)), caso.tecla) << caso.caption;
}

TEST_F(CommandBTest, NewButtonHasItsDefaultsAndShowsTheCaptionWithoutAmpersands)
{
    EXPECT_EQ(botao->Caption(), QStringLiteral("Button2K"));
    EXPECT_EQ(botao->ForeColor(), 0xFFFFFF);
    // The literal is too large for a signed int, so the cast turns it into the negative number
    // that BackColor returns.
    EXPECT_EQ(botao->BackColor(), int(0x8000000F));
    EXPECT_TRUE(botao->FocusRect());
    EXPECT_FALSE(botao->AlwaysHighlighted());
    EXPECT_TRUE(botao->TMRHIGHLIGHT().isActive());
    EXPECT_EQ(botao->TMRHIGHLIGHT().interval(), 50);

    // The label shows the doubled ampersand as one and drops the single one, while the access key
    // is still known.
    botao->setCaption(QStringLiteral("Gravar && &Sair"));
    EXPECT_EQ(botao->LblCAPTION()->text(), QStringLiteral("Gravar & Sair"));
    EXPECT_EQ(botao->AccessKey(), u'S');
}

TEST_F(CommandBTest, LightsWhileThePointerIsOverItUnlessDisabled)
{
    botao->setCaption(QStringLiteral("Sair"));
    botao->setBackColor(RGB(10, 20, 30));
    // The tick is called directly, so each change of state is checked at once instead of after the
    // 50 ms interval.
    botao->TMRHIGHLIGHT_Timer();
    EXPECT_FALSE(botao->IsHighlighted());
    EXPECT_EQ(botao->corFace(), QColor(10, 20, 30));

    commandBTestSobCursor = botao;
    botao->TMRHIGHLIGHT_Timer();
    EXPECT_TRUE(botao->IsHighlighted());
    EXPECT_EQ(botao->corFace(), QColor(80, 150, 50));
    EXPECT_EQ(botao->corLegenda(), QColor(Qt::white));
    EXPECT_FALSE(botao->LblCAPTION()->wordWrap()) << "a lit caption never wraps into cut lines";

    // The parent window under the pointer does not count as the button, so the next tick puts the
    // light out and brings the back colour again.
    commandBTestSobCursor = &janela;
    botao->TMRHIGHLIGHT_Timer();
    EXPECT_FALSE(botao->IsHighlighted());
    EXPECT_EQ(botao->corFace(), QColor(10, 20, 30));

    botao->setEnabled(false);
    commandBTestSobCursor = botao;
    botao->TMRHIGHLIGHT_Timer();
    EXPECT_FALSE(botao->IsHighlighted());
    EXPECT_FALSE(botao->LblCAPTION()->isEnabled());
}

TEST_F(CommandBTest, MouseClickShrinksWhilePressedAndClicksOnce)
{
    const QSize normal = botao->size();
    commandBTestSobCursor = botao;
    rato(QEvent::MouseButtonPress, QPoint(5, 5));
    // 25 twips are 25 * 96 / 1440 = 1.67 pixels, which rounds to 2.
    EXPECT_EQ(botao->size(), normal - QSize(2, 2)); // 25 twips at 96 dpi
    EXPECT_FALSE(botao->TMRHIGHLIGHT().isActive());
    EXPECT_TRUE(cliques.empty());

    // The release restores the size, restarts the timer that the press had stopped and sends the
    // one Click.
    rato(QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(botao->size(), normal);
    EXPECT_TRUE(botao->IsHighlighted());
    EXPECT_TRUE(botao->TMRHIGHLIGHT().isActive());
    EXPECT_EQ(cliques, std::vector<int>{CommandB::RatoClick});
}

TEST_F(CommandBTest, PressDraggedOffAndReleasedElsewhereIsNoClick)
{
    const QSize normal = botao->size();
    commandBTestSobCursor = botao;
    rato(QEvent::MouseButtonPress, QPoint(5, 5));
    // The declared widget and the release position both leave the button, so the test holds
    // whichever of them decides the click.
    commandBTestSobCursor = &janela;
    rato(QEvent::MouseButtonRelease, QPoint(200, 60));
    EXPECT_EQ(botao->size(), normal);
    EXPECT_FALSE(botao->IsHighlighted());
    EXPECT_TRUE(cliques.empty());
}

TEST_F(CommandBTest, SpaceAndEnterClickOnceOnKeyDownAndRestoreOnKeyUp)
{
    const QSize normal = botao->size();
    for (int key : {int(Qt::Key_Space), int(Qt::Key_Return)}) {
        // Emptied for each key, so that the space's Click is not counted against Return.
        cliques.clear();
        tecla(QEvent::KeyPress, key);
        EXPECT_EQ(botao->size(), normal - QSize(2, 2));
        tecla(QEvent::KeyPress, key, true); // a held key repeats
        tecla(QEvent::KeyRelease, key, true);
        tecla(QEvent::KeyRelease, key);
        EXPECT_EQ(botao->size(), normal);
        EXPECT_EQ(cliques, std::vector<int>{CommandB::TeclaEnterEspaco});
    }
    cliques.clear();
    tecla(QEvent::KeyPress, Qt::Key_A);
    EXPECT_TRUE(cliques.empty());
}

TEST_F(CommandBTest, ReturnsToTheSizeOfItsFirstPress)
{
    // The size is remembered at the first press and kept. After the resize to 200 by 50, the
    // second press and release bring back this one, so the later size is lost.
    const QSize primeiro = botao->size();
    rato(QEvent::MouseButtonPress, QPoint(5, 5));
    rato(QEvent::MouseButtonRelease, QPoint(5, 5));
    botao->resize(200, 50);
    rato(QEvent::MouseButtonPress, QPoint(5, 5));
    rato(QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(botao->size(), primeiro);
}

TEST_F(CommandBTest, AccessKeyClicksAndADisabledButtonNeverClicks)
{
    botao->setCaption(QStringLiteral("&Gravar"));
    // The access key is tried only in an active window. Activation is a request to the platform,
    // so events are processed before asking whether it was granted; if not, the whole test is
    // skipped, the disabled part included.
    janela.activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != &janela)
        GTEST_SKIP() << "the platform gives no active window";

    QKeyEvent alt(QEvent::KeyPress, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
    // The key goes to the window, not to the button. The event stays owned by the test, which is
    // why it can be sent again below.
    QApplication::sendEvent(&janela, &alt);
    EXPECT_EQ(cliques, std::vector<int>{CommandB::TeclaAcesso});

    cliques.clear();
    botao->setEnabled(false);
    QApplication::sendEvent(&janela, &alt);
    rato(QEvent::MouseButtonPress, QPoint(5, 5));
    rato(QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_TRUE(cliques.empty());
}

TEST_F(CommandBTest, CaptionIsCentredOnTheFaceAndALongerOneAsksForAWiderButton)
{
    const QRect antes = botao->LblCAPTION()->geometry();
    EXPECT_EQ(antes.center().x(), botao->rect().center().x());
    EXPECT_TRUE(botao->LblCAPTION()->alignment() & Qt::AlignHCenter);
    const int larguraBase = botao->sizeHint().width();
    botao->setCaption(QStringLiteral("Uma legenda bem mais comprida do que o botão"));
    // A new caption leaves the label where it is; only the size hint grows, and giving the button
    // that width is left to its user.
    EXPECT_EQ(botao->LblCAPTION()->geometry(), antes);
    EXPECT_GT(botao->sizeHint().width(), larguraBase);
    EXPECT_GE(botao->sizeHint().width(), botao->LblCAPTION()->fontMetrics().horizontalAdvance(botao->LblCAPTION()->text()));
}

TEST_F(CommandBTest, MouseMoveRebuildsTheTipWithCaptionAndTexto)
{
    botao->setCaption(QStringLiteral("Inserir"));
    botao->settexto(QStringLiteral("Insere um artigo"));
    rato(QEvent::MouseMove, QPoint(4, 4), Qt::NoButton);
    // An assertion that ends the test, because the lines below dereference this pointer.
    ASSERT_TRUE(botao->ToolTip().janela());
    EXPECT_EQ(botao->ToolTip().janela()->title, QStringLiteral("Inserir"));
    EXPECT_EQ(botao->ToolTip().janela()->text, QStringLiteral("Insere um artigo"));
    EXPECT_EQ(botao->ToolTip().janela()->style, 1);
    EXPECT_EQ(botao->ToolTip().janela()->icon, 1);
}

// The balloon shows once the pointer rests, and only with a text: a caption as its title and the
// information icon alone would be a box over the window that says nothing.
TEST_F(CommandBTest, TheTipShowsOnlyWithATextWhateverItsTitle)
{
    // Only the text decides: spaces alone count as no text, and an empty title does not hold the
    // tip back.
    const struct
    {
        const char *legenda;
        const char *texto;
        bool mostra;
    } casos[] = {
        {"Configurar Utilizadores", "", false},
        {"", "", false},
        {"Inserir", "   ", false},
        {"Inserir", "Insere um artigo", true},
        {"", "Insere um artigo", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.legenda) + " / " + c.texto);
        botao->setCaption(QString::fromUtf8(c.legenda));
        botao->settexto(QString::fromUtf8(c.texto));
        // The move rebuilds the tip from the current caption and text, so it has to come after
        // both setters.
        rato(QEvent::MouseMove, QPoint(4, 4), Qt::NoButton);
        botao->ToolTip().mostra(); // the pointer has rested
        EXPECT_EQ(botao->ToolTip().visivel(), c.mostra);
        // Hidden again so that the next case cannot pass on a tip left over from this one.
        botao->ToolTip().esconde();
    }
}

TEST(CommandBRules, AlwaysHighlightedNeverRunsTheTimerAndStaysLitFromTheFirstRelease)
{
    CommandB::Propriedades p;
    p.AlwaysHighlighted = true;
    QWidget janela;
    // Declared after its parent, so it is destroyed first and takes itself off the window, which
    // then does not try to delete it.
    CommandB botao(p, &janela);
    janela.show();
    EXPECT_FALSE(botao.TMRHIGHLIGHT().isActive());
    EXPECT_FALSE(botao.IsHighlighted());

    QMouseEvent carrega(QEvent::MouseButtonPress, QPointF(3, 3), botao.mapToGlobal(QPointF(3, 3)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent larga(QEvent::MouseButtonRelease, QPointF(3, 3), botao.mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&botao, &carrega);
    QApplication::sendEvent(&botao, &larga);
    EXPECT_TRUE(botao.IsHighlighted());
    EXPECT_FALSE(botao.TMRHIGHLIGHT().isActive());
}

// A button drawn as the style's push button shows a raised frame around its face and is never
// narrower than its caption; the flat button is one colour edge to edge.
TEST(CommandBFace, TheStylesButtonHasAFrameAndRoomForItsCaption)
{
    QWidget janela;
    // Both buttons get the same properties except FaceEstilo, so the differences below come from
    // it alone.
    CommandB::Propriedades p;
    p.Caption = QStringLiteral("Criar um documento PDF com todas as páginas");
    p.FaceEstilo = true;
    auto *estilo = new CommandB(p, &janela);
    p.FaceEstilo = false;
    auto *plano = new CommandB(p, &janela);
    for (CommandB *b : {estilo, plano})
        b->resize(b->sizeHint());
    janela.show();

    const int legenda = estilo->LblCAPTION()->fontMetrics().horizontalAdvance(estilo->LblCAPTION()->text());
    EXPECT_GT(estilo->sizeHint().width(), legenda);
    EXPECT_EQ(estilo->LblCAPTION()->geometry(), estilo->rect());
    EXPECT_LT(plano->sizeHint().width(), legenda) << "the flat button keeps its fixed size";

    // Compares two pixels of the middle column, one near the top and one in the last row.
    // Positions come from the image's own size, which can be larger than the widget's on a scaled
    // screen.
    const auto bordaDifere = [](CommandB *b) {
        const QImage imagem = b->grab().toImage();
        const QColor centro = imagem.pixelColor(imagem.width() / 2, 3); // above the caption's letters
        const QColor borda = imagem.pixelColor(imagem.width() / 2, imagem.height() - 1);
        return centro != borda;
    };
    EXPECT_TRUE(bordaDifere(estilo));
    EXPECT_FALSE(bordaDifere(plano));
}

// A command a window makes by name reads as a button, and a layout short of room never squeezes
// it below its caption's height.
TEST(CommandBFace, ANamedCommandIsAPushButtonThatKeepsItsHeightInALayout)
{
    QWidget janela;
    auto *botao = CommandB::Novo(QStringLiteral("Sair"), "Sair", &janela);
    auto *grelha = new QWidget(&janela);
    // This widget claims 50 pixels and all the stretch, so the 10 pixel height asked for below
    // cannot hold both it and the button.
    grelha->setMinimumHeight(50);
    auto *coluna = new QVBoxLayout(&janela);
    coluna->addWidget(grelha, 1);
    coluna->addWidget(botao);
    janela.show();
    janela.resize(300, 10);
    // Lets the layout act on the resize before heights are read.
    QCoreApplication::processEvents();

    EXPECT_TRUE(botao->FaceEstilo());
    EXPECT_GE(botao->height(), botao->LblCAPTION()->fontMetrics().height());
    // The window has grown past the height it was asked for instead of taking the space from the
    // button.
    EXPECT_GE(janela.height(), grelha->minimumHeight() + botao->height());
}
