#include "help/Tutorial.h"

#include "budget/exemplo/OrcamentoExemplo.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/PassosTutorial.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>

namespace tw = ui::twips;

namespace {

constexpr int tutorialTextoContinuarPrecosDirectos = 6087;

QString tutorialJunta(std::initializer_list<int> textos)
{
    QStringList partes;
    for (int n : textos)
        partes << Linguagens2::Traduz(n);
    return partes.join(QStringLiteral("\r\n"));
}

// The example budget is recognised by its file name in any of the four languages.
bool tutorialEOrcamentoExemplo(const QString &caminho)
{
    const QString nome = QFileInfo(QString(caminho).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    for (int idioma = 1; idioma <= 4; ++idioma)
        if (nome.compare(Exemplo::NomeOrcamentoExemplo(idioma), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QLabel *tutorialLinha(QWidget *pai, const char *nome, int topo, int largura, int altura, bool escolha)
{
    auto *linha = new QLabel(pai);
    linha->setObjectName(QString::fromLatin1(nome));
    tw::move(*linha, 120, topo, largura, altura);
    linha->setAutoFillBackground(true);
    if (escolha) {
        QPalette paleta = linha->palette();
        paleta.setColor(QPalette::WindowText, QColor(0, 0, 255));
        linha->setPalette(paleta);
        linha->setCursor(Qt::PointingHandCursor);
        linha->installEventFilter(pai);
    }
    return linha;
}

} // namespace

Tutorial::Tutorial(QWidget *parent)
    : ChildWindow(QStringLiteral("Tutorial"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    // Read while the user works in the budget: above every window, never in the work area.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(Linguagens2::Traduz(5000));

    Titulo = tutorialLinha(this, "Titulo", 0, 4815, 375, false);
    QFont letraTitulo = Titulo->font();
    letraTitulo.setBold(true);
    Titulo->setFont(letraTitulo);
    Texto = tutorialLinha(this, "Texto", 480, 4935, 3855, false);
    Texto->setWordWrap(true);
    Texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Pergunta = tutorialLinha(this, "Pergunta", 4320, 4335, 255, false);
    Escolha1 = tutorialLinha(this, "Escolha1", 4680, 4335, 255, true);
    Escolha2 = tutorialLinha(this, "Escolha2", 5040, 4335, 255, true);
    Fechar = tutorialLinha(this, "Fechar", 5400, 4335, 255, true);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    tw::move(*Check1, 120, 5800, 4935, 300);
    resize(tw::toPixelsX(5300), tw::toPixelsY(6300));

    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, toQColor(RGB(245, 245, 215)));
    setPalette(paleta);
    setAutoFillBackground(true);
    for (QLabel *linha : {Titulo, Texto, Pergunta, Escolha1, Escolha2, Fechar}) {
        QPalette p = linha->palette();
        p.setColor(QPalette::Window, toQColor(RGB(245, 245, 215)));
        linha->setPalette(p);
    }
    move(pos() + QPoint(tw::toPixelsX(5000), 0));

    Check1->setText(Linguagens2::Traduz(4160));
    PreparaMensagens();
}

void Tutorial::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    MostraPasso();
}

void Tutorial::PreparaMensagens()
{
    const auto t = [](int n) { return n ? Linguagens2::Traduz(n) : QString(); };
    m_mensagens.clear();
    const auto poe = [&](int n, int titulo, const QString &texto, int pergunta, const QString &e1, int e2, int fechar) {
        m_mensagens.insert(n, {t(titulo), texto, t(pergunta), e1, t(e2), t(fechar)});
    };
    poe(1, 5000, tutorialEOrcamentoExemplo(CaminhoOrcamento) ? tutorialJunta({5001, 5002, 5003}) : t(5001), 5004, t(5005),
        5006, 5007);
    poe(2, 5008, t(5009), 0, {}, 5010, 5007);
    poe(3, 5015, tutorialJunta({5016, 5017, 5018}), 0, {}, 5010, 5011);
    poe(4, 5019, tutorialJunta({5020, 5021}), 0, t(5012), 0, 5011);
    // The sample workbook is made with the example budget in the user's data folder.
    poe(5, 5022,
        tutorialJunta({5023, 5024, 5025, 5026, 5027, 5028}) + QLatin1Char(' ')
            + QDir::toNativeSeparators(DefinicoesPrograma::PastaDados()) + QLatin1Char(' ') + t(5029),
        0, t(5012), 0, 5011);
    poe(6, 5030, tutorialJunta({5031, 5032, 5033}), 0, t(5012), 0, 5011);
    poe(7, 5034, tutorialJunta({5035, 5036, 5037}), 0, t(5012), 5010, 5011);
    poe(8, 5038, tutorialJunta({5039, 5040, 5041}), 0, t(5042), 0, 5011);
    poe(9, 5043, tutorialJunta({5044, 5045, 5046}), 0, t(tutorialTextoContinuarPrecosDirectos), 0, 5011);
    poe(10, 5047, tutorialJunta({5048, 5049, 5050, 5051}), 0, t(5013), 5010, 5011);
    poe(1000, 5047, tutorialJunta({5052, 5053, 5054, 5055}), 0, t(5014), 5010, 5011);
    poe(1001, 0, tutorialJunta({5056, 5057, 5058, 5059}), 0, {}, 5010, 5011);
    poe(11, 5060, t(5061), 0, {}, 0, 0);
    poe(12, 5062, tutorialJunta({5063, 5064, 5065}), 0, {}, 0, 0);
    poe(13, 5066, tutorialJunta({5067, 5068}), 0, {}, 0, 0);
    poe(111, 5069, t(5070), 0, {}, 0, 0);
    poe(112, 5071, tutorialJunta({5072, 5073, 5074, 5075, 5076}), 0, {}, 0, 0);
    poe(121, 5077, tutorialJunta({5078, 5079, 5080}), 0, {}, 0, 0);
}

const Tutorial::MensagemTutorial &Tutorial::Mensagem(int n) const
{
    static const MensagemTutorial vazia;
    const auto it = m_mensagens.constFind(n);
    return it == m_mensagens.cend() ? vazia : *it;
}

void Tutorial::CarregaMensagem(int n)
{
    const MensagemTutorial &m = Mensagem(n);
    Titulo->setText(m.Titulo);
    Texto->setText(m.Texto);
    Pergunta->setText(m.Pergunta);
    Escolha1->setText(m.Escolha1);
    Escolha2->setText(m.Escolha2);
    Fechar->setText(m.Fechar);
}

void Tutorial::MostraPasso()
{
    CarregaMensagem(PassoTutorial);
}

void Tutorial::Escolha1_Click()
{
    PassoTutorial = PassosTutorial::Escolha(PassoTutorial, 1);
    MostraPasso();
}

void Tutorial::Escolha2_Click()
{
    PassoTutorial = PassosTutorial::Escolha(PassoTutorial, 2);
    MostraPasso();
}

void Tutorial::Fechar_Click()
{
    close();
}

bool Tutorial::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        if (objecto == Escolha1)
            Escolha1_Click();
        else if (objecto == Escolha2)
            Escolha2_Click();
        else if (objecto == Fechar)
            Fechar_Click();
        else
            return ChildWindow::eventFilter(objecto, evento);
        return true;
    }
    return ChildWindow::eventFilter(objecto, evento);
}

void Tutorial::closeEvent(QCloseEvent *event)
{
    if (Check1->isChecked()) {
        hide();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(4161));
        TutorialActivo = false;
    }
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MostraTutorial"),
                          TutorialActivo ? QStringLiteral("True") : QStringLiteral("False"));
    ChildWindow::closeEvent(event);
}
