#pragma once

#include <QGenericArgument>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

// A window that lives inside the main window's work area. Its objectName() is the form's name
// ("frmArtigos"), its Tag the kind the frame sorts it by: "BVX" budget, "BD" price database,
// "GO" works management, empty for the others, "NAO APARECE" for a window that never gets a tab.
// What other windows read of it are Qt properties; what they call by name are Q_INVOKABLE
// operations, reached through ChamaOperacao, so that a window without one simply ignores it.
class ChildWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    static constexpr const char *TagOrcamento = "BVX";
    static constexpr const char *TagBaseDados = "BD";
    static constexpr const char *TagGestaoObras = "GO";
    static constexpr const char *TagSemSeparador = "NAO APARECE";

    explicit ChildWindow(const QString &formName, QWidget *parent = nullptr);

    QString formName() const { return objectName(); }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // Whether the window offers a public operation it carries: a twin on another table set
    // withholds those its area does not run, and callers then see it as absent.
    virtual bool OperacaoOferecida(const QByteArray &nome) const
    {
        Q_UNUSED(nome);
        return true;
    }

    // The buttons that accept and cancel the window when it is shown as a dialog (one button
    // for both on a window that only informs; no cancel button on a dialog its close box
    // cancels). Esc clicks the cancel button, or closes such a dialog, from whichever control
    // has the focus, unless that control used the key itself. A window in the work area that
    // sizes or places itself takes its frame with it, within the work area.
    void DefineBotoesDialogo(QWidget *aceitar, QWidget *cancelar);
    QWidget *BotaoAceitar() const { return m_aceitar; }
    QWidget *BotaoCancelar() const { return m_cancelar; }
    // Whether the window accepted to close; a closed window may still wait for Qt to delete it.
    bool Fechou() const { return m_fechou; }

Q_SIGNALS:
    // The window accepted to close (it is unloaded, whether or not Qt has deleted it yet).
    void Fechada();

protected:
    // Runs the window's load on its first show, and never again: a show that comes while the load
    // asks its question, or after it (the frame shown after the window), loads nothing. Answers
    // whether the window is loaded and still open. A load that answers false leaves the window
    // hidden, closing once its opener is done; so does a close that came while the load asked its
    // question, which waits until the load is over. The caller touches nothing of a window for
    // which it answers false.
    bool CarregaUmaVez(const std::function<bool()> &carga);
    // Maximises the window's frame in the work area the first time the window shows, as its
    // opening asks; a later show (the frame put back in its place because another window was
    // maximised, the window brought forward again) leaves the frame as it is.
    void MaximizaAoAbrir();

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Carga { PorFazer, EmCurso, Feita, Falhada };

    QString m_tag;
    Carga m_carga = Carga::PorFazer;
    bool m_fecharDepoisCarga = false;
    bool m_fechou = false;
    bool m_maximizouAoAbrir = false;
    QPointer<QWidget> m_aceitar;
    QPointer<QWidget> m_cancelar;
};

// Clicks a push button or one of the application's own buttons, as the mouse would.
void ClicaBotao(QWidget *botao);

// Calls the public operation of that name on a window, with up to three arguments. False, and
// nothing done, when the window is null or has no operation of that name taking that many
// arguments; an operation that fails is reported in the log and answers false as well, so that
// the callers' "errors ignored" holds.
bool ChamaOperacao(QObject *janela, const char *operacao, QGenericArgument a1 = QGenericArgument(),
                   QGenericArgument a2 = QGenericArgument(), QGenericArgument a3 = QGenericArgument());

// Whether the window has a public operation of that name, whatever its arguments; false for null.
bool TemOperacao(const QObject *janela, const char *operacao);

// A member another window reads by name (NRegistos, Texto_StatusPicS2); an invalid value when the
// window is null or has no such property.
QVariant LePropriedade(const QObject *janela, const char *nome);
