/*
 * Starts the program in a chosen language, then opens its registered windows one at a time and
 * takes each down again, for tests that look at them. arrancaEm has to come first, and ecra sets
 * the m_ecra by which windows on their own are placed. Each abre is paired with a fecha, which
 * runs the undo steps abre gathered in the Janela. Questions asked meanwhile gather in
 * m_perguntas, which abre empties for each window.
 */
#include "layout/FixtureJanelas.h"

#include "JanelasPrograma.h"
#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"
#include "layout/PreparacaoJanelas.h"
#include "platform/ui/DialogPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QString nomeIdioma(int idioma)
{
    static const char *const nomes[] = {"pt", "en", "es", "fr"};
    // A number outside 1 to 4 is named by its digits: 2 gives "en", 7 gives "7".
    return idioma >= 1 && idioma <= 4 ? QString::fromLatin1(nomes[idioma - 1]) : QString::number(idioma);
}

QWidget *FixtureJanelas::Janela::visivel() const
{
    // Both pointers turn null when their widget is destroyed, so the result may be null.
    if (moldura)
        return moldura;
    return janela;
}

void FixtureJanelas::arrancaEm(int idioma)
{
    defineDefinicao(QStringLiteral("Linguagem"), QString::number(idioma));
    // Set before arranca, so that questions asked while starting are noted too.
    scriptedHost().setFailureHandler([this](const QString &pergunta) { m_perguntas << pergunta; });
    registerProgramWindows();
    arranca();
    PreparacaoJanelas::preparaExemplo(dados.path());
    principal->MDIArea->closeAllSubWindows();
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions pending; this carries them out, so no closed window
    // lingers into the first check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_perguntas.clear();
}

void FixtureJanelas::ecra(const QSize &tamanho)
{
    // The main window fills the screen, frame and all, as a maximised one does.
    m_ecra = QRect(QPoint(0, 0), tamanho);
    principal->move(0, 0);
    // resize takes a size without the frame. If the frame adds 10 by 40, a screen of 1920 by 1080
    // leaves 1910 by 1040.
    const QSize moldura = principal->frameGeometry().size() - principal->size();
    principal->resize(tamanho - moldura);
    QCoreApplication::processEvents();
}

// A window on its own takes the screen less its frame.
static void encheRectangulo(QWidget &janela, const QRect &ecra)
{
    // The differences are the frame's borders: with 8 at the sides and bottom and 30 on top, 1920
    // by 1080 leaves 1904 by 1042 inside.
    const QRect dentro = janela.geometry(), fora = janela.frameGeometry();
    janela.setGeometry(ecra.adjusted(dentro.left() - fora.left(), dentro.top() - fora.top(),
                                     dentro.right() - fora.right(), dentro.bottom() - fora.bottom()));
}

void FixtureJanelas::termina()
{
    PreparacaoJanelas::terminaExemplo();
    FixturePrincipal::fecha();
    WindowRegistry::clear();
    for (db::Database *base : {&DbOrcamento, &DbBaseDados, &DbAutos})
        if (base->isOpen())
            base->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FixtureJanelas::TearDown()
{
    // A test stopped by a failed ASSERT never reaches termina, so the example is ended here too;
    // after a normal termina this is a second call.
    PreparacaoJanelas::terminaExemplo();
    FixturePrincipal::TearDown();
}

FixtureJanelas::Janela FixtureJanelas::abre(const QString &forma, const QString &variante)
{
    m_perguntas.clear();
    Janela j;
    j.modal = WindowRegistry::isModal(forma);
    PreparacaoJanelas::preparaVariante(variante, j.depois);
    PreparacaoJanelas::preparaAntes(forma, j.depois);
    j.janela = WindowRegistry::create(forma);
    // Undo steps may already be in j.depois, so the caller passes even this Janela to fecha.
    if (!j.janela)
        return j;
    PreparacaoJanelas::prepara(forma, *j.janela, j.depois);
    if (j.modal) {
        // Shown by the dialog host's own step, at the size it opens with in the program.
        ui::showDialog(*j.janela, principal->frameGeometry(), m_ecra);
    } else {
        WindowRegistry::show(j.janela);
    }
    QCoreApplication::processEvents();
    // The window may have closed itself while events ran, hence the test.
    if (j.janela)
        j.moldura = qobject_cast<QMdiSubWindow *>(j.janela->parentWidget());
    j.perguntas = m_perguntas;
    return j;
}

void FixtureJanelas::maximiza(const Janela &j)
{
    if (j.moldura)
        j.moldura->showMaximized();
    else if (j.janela)
        encheRectangulo(*j.janela, m_ecra);
    QCoreApplication::processEvents();
}

void FixtureJanelas::fecha(Janela &j)
{
    // A maximised frame leaves the work area maximising the next window: each opens afresh.
    if (j.moldura && j.moldura->isMaximized())
        j.moldura->showNormal();
    if (QWidget *w = j.visivel())
        w->close();
    QCoreApplication::processEvents();
    // Asked again because close may have destroyed the widget; what refused or was only hidden is
    // deleted, a frame taking its window along.
    if (QWidget *w = j.visivel())
        delete w;
    for (const auto &desfaz : j.depois)
        desfaz();
    j.depois.clear();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // An answer prepared for a question the window did not ask is not left for the next one.
    if (!scriptedHost().drained())
        scriptedHost().reset();
}

QRect FixtureJanelas::areaTrabalho(const Janela &j) const
{
    if (j.moldura)
        return principal->MDIArea->viewport()->rect();
    return m_ecra;
}

QList<std::pair<QString, QString>> FixtureJanelas::formasVerificadas()
{
    QList<std::pair<QString, QString>> formas;
    // A form yields one pair for each variant, so an empty list of variants yields none.
    for (const QString &forma : WindowRegistry::registeredForms())
        if (razaoNaoAbreSozinha(forma).isEmpty())
            for (const QString &variante : PreparacaoJanelas::variantes(forma))
                formas.append({forma, variante});
    return formas;
}

QString FixtureJanelas::nomeForma(const QString &forma, const QString &variante)
{
    return variante.isEmpty() ? forma : forma + QLatin1Char('/') + variante;
}

QString FixtureJanelas::razaoNaoAbreSozinha(const QString &forma)
{
    return PreparacaoJanelas::razaoNaoAbreSozinha(forma);
}
