#include "common/JanelaPrincipal.h"

#include "common/ChildWindow.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

#include <memory>
#include <vector>

namespace JanelaPrincipal {

namespace {

ServicosJanelaPrincipal *janelaPrincipalServicos = nullptr;

} // namespace

QCursor ServicosJanelaPrincipal::CursorCelula() const
{
    return DesenhaCursorCelula();
}

QCursor ServicosJanelaPrincipal::CursorColuna() const
{
    return DesenhaCursorColuna();
}

void Regista(ServicosJanelaPrincipal *servicos)
{
    janelaPrincipalServicos = servicos;
}

ServicosJanelaPrincipal *Registada()
{
    return janelaPrincipalServicos;
}

void ActivaBotao(const QString &chave, bool activo)
{
    if (janelaPrincipalServicos)
        janelaPrincipalServicos->ActivaBotao(chave, activo);
}

void DefineDicaBotao(const QString &chave, const QString &dica)
{
    if (janelaPrincipalServicos)
        janelaPrincipalServicos->DefineDicaBotao(chave, dica);
}

QWidget *FormActivo()
{
    return janelaPrincipalServicos ? janelaPrincipalServicos->FormActivo() : nullptr;
}

void MDITabs()
{
    if (janelaPrincipalServicos)
        janelaPrincipalServicos->MDITabs();
}

void ServicosJanelaPrincipal::MostraProgresso(int, int) {}

void MostraProgresso(int feito, int total)
{
    if (janelaPrincipalServicos)
        janelaPrincipalServicos->MostraProgresso(feito, total);
}

void ServicosJanelaPrincipal::MostraSoma(const QString &, bool) {}

void MostraSoma(const QString &legenda, bool visivel)
{
    if (janelaPrincipalServicos)
        janelaPrincipalServicos->MostraSoma(legenda, visivel);
}

void ActualizaTextoEstado()
{
    if (janelaPrincipalServicos)
        janelaPrincipalServicos->ActualizaTextoEstado();
}

void MostraObraActual()
{
    if (janelaPrincipalServicos)
        janelaPrincipalServicos->MostraObraActual();
}

QCursor CursorCelula()
{
    return janelaPrincipalServicos ? janelaPrincipalServicos->CursorCelula() : DesenhaCursorCelula();
}

QCursor CursorColuna()
{
    return janelaPrincipalServicos ? janelaPrincipalServicos->CursorColuna() : DesenhaCursorColuna();
}

void ActualizarFormActivo()
{
    ChamaOperacao(FormActivo(), "Actualizar");
}

QCursor DesenhaCursorCelula()
{
    static const QCursor cursor = [] {
        QPixmap imagem(32, 32);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        // A cross 15 pixels across centred on the hot spot: black outline, white inside.
        pintor.fillRect(QRect(5, 0, 5, 15), Qt::black);
        pintor.fillRect(QRect(0, 5, 15, 5), Qt::black);
        pintor.fillRect(QRect(6, 1, 3, 13), Qt::white);
        pintor.fillRect(QRect(1, 6, 13, 3), Qt::white);
        pintor.end();
        return QCursor(imagem, 7, 7);
    }();
    return cursor;
}

QCursor DesenhaCursorColuna()
{
    static const QCursor cursor = [] {
        QPixmap imagem(32, 32);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing, false);
        // A shaft and a head pointing down at the hot spot (14, 20).
        const QPolygon seta({QPoint(12, 4), QPoint(16, 4), QPoint(16, 13), QPoint(20, 13),
                             QPoint(14, 20), QPoint(8, 13), QPoint(12, 13)});
        pintor.setPen(QPen(Qt::white, 2));
        pintor.setBrush(Qt::black);
        pintor.drawPolygon(seta);
        pintor.setPen(Qt::NoPen);
        pintor.drawPolygon(seta);
        pintor.end();
        return QCursor(imagem, 14, 20);
    }();
    return cursor;
}

namespace {

// The holds on a widget, and whether its own drawing was on before the first.
constexpr const char *kDesenhoSuspensoes = "_DesenhoSuspensoes";
constexpr const char *kDesenhoProprio = "_DesenhoProprio";

} // namespace

DesenhoSuspenso::DesenhoSuspenso(QWidget &alvo)
    : m_alvo(&alvo)
{
    const int suspensoes = alvo.property(kDesenhoSuspensoes).toInt();
    if (suspensoes == 0) {
        // Only a widget turned off on its own carries the forced mark; one off because its parent
        // is off draws again with the parent.
        alvo.setProperty(kDesenhoProprio, !alvo.testAttribute(Qt::WA_ForceUpdatesDisabled));
        alvo.setUpdatesEnabled(false);
    }
    alvo.setProperty(kDesenhoSuspensoes, suspensoes + 1);
}

DesenhoSuspenso::~DesenhoSuspenso()
{
    if (!m_alvo)
        return;
    const int suspensoes = m_alvo->property(kDesenhoSuspensoes).toInt() - 1;
    if (suspensoes > 0) {
        m_alvo->setProperty(kDesenhoSuspensoes, suspensoes);
        return;
    }
    m_alvo->setProperty(kDesenhoSuspensoes, QVariant());
    if (!m_alvo->property(kDesenhoProprio).toBool())
        return;
    m_alvo->setUpdatesEnabled(true);
    // A repaint the window asked for before or during the hold and that came round while it was
    // held was dropped with its changes still marked, and the window asks for none while some are
    // marked: without a new request it would show what it showed before until the screen exposes
    // it again.
    QCoreApplication::postEvent(m_alvo->window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool DesenhoSuspensoEm(const QWidget &alvo)
{
    return alvo.property(kDesenhoSuspensoes).toInt() > 0;
}

DesenhoRetomado::DesenhoRetomado(QWidget &alvo)
    : m_alvo(&alvo)
    , m_suspensoes(alvo.property(kDesenhoSuspensoes).toInt())
    , m_proprio(alvo.property(kDesenhoProprio).toBool())
{
    if (m_suspensoes == 0)
        return;
    alvo.setProperty(kDesenhoSuspensoes, QVariant());
    alvo.setProperty(kDesenhoProprio, QVariant());
    if (!m_proprio)
        return;
    alvo.setUpdatesEnabled(true);
    QCoreApplication::postEvent(alvo.window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

DesenhoRetomado::~DesenhoRetomado()
{
    if (!m_alvo || m_suspensoes == 0)
        return;
    // Holds taken meanwhile have ended with the scopes that took them.
    const int agora = m_alvo->property(kDesenhoSuspensoes).toInt();
    m_alvo->setProperty(kDesenhoSuspensoes, agora + m_suspensoes);
    if (agora > 0)
        return;
    m_alvo->setProperty(kDesenhoProprio, m_proprio);
    if (m_proprio)
        m_alvo->setUpdatesEnabled(false);
}

RedesenhoSuspenso::RedesenhoSuspenso(QWidget &janela)
    : m_desenho(*janela.window())
{
}

namespace {

// A question asked inside a busy frame (a message, a dialog, a window run modally) is worked
// with the windows behind it drawing (moved over them, it leaves no trace) and with the ordinary
// cursor: the frame covers the loading, not the user's answer. The holds and the hourglass come
// back as it closes. One handler for every host and every question.
[[maybe_unused]] const bool janelaPrincipalPerguntas = [] {
    ui::setQuestionHandler([]() -> std::function<void()> {
        auto desenhos = std::make_shared<std::vector<std::unique_ptr<DesenhoRetomado>>>();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (DesenhoSuspensoEm(*w))
                desenhos->push_back(std::make_unique<DesenhoRetomado>(*w));
        QList<QCursor> cursores;
        while (const QCursor *cursor = QApplication::overrideCursor()) {
            cursores.prepend(*cursor);
            QApplication::restoreOverrideCursor();
        }
        if (desenhos->empty() && cursores.isEmpty())
            return {};
        return [desenhos, cursores] {
            for (const QCursor &cursor : cursores)
                QApplication::setOverrideCursor(cursor);
            while (!desenhos->empty())
                desenhos->pop_back();
        };
    });
    return true;
}();

} // namespace

} // namespace JanelaPrincipal
