/*
 * Ties the boxes of an editor window to the members of one action record and carries a row between
 * the store and those boxes. Derived windows make their boxes through the three Caixa functions,
 * which enter each in m_campos with a pointer to its member. The first show loads the row into
 * m_antes and displays it; saving collects the boxes over a copy of m_antes and hands both records
 * to m_acoes. A null m_acoes means that no row is loaded, and Ok then does nothing.
 */
#include "quality/actions/EditorAcao.h"

#include "common/controls/LimiteTexto.h"
#include "common/controls/CalendarioCaixa.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MesTexto.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "quality/data/AvisosAcoes.h"
#include "quality/tasks/AvisosTarefas.h"
#include "storage/Ampulheta.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// Text number for Traduz; the translated text takes the reason of the failure as its argument.
constexpr int kAvisoNaoEnviado = 6750;

QString textoDe(const QWidget *caixa)
{
    if (const auto *l = qobject_cast<const QLineEdit *>(caixa))
        return l->text();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(caixa))
        return t->toPlainText();
    return {};
}

void escreve(QWidget *caixa, const QString &texto)
{
    if (auto *l = qobject_cast<QLineEdit *>(caixa))
        l->setText(texto);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(caixa))
        t->setPlainText(texto);
}

QString mostraData(const QDate &d, const QString &formato)
{
    return DadosAcoes::DataDefinida(d) ? FuncoesPublicas::regionalSettings().toString(d, formato) : QString();
}

} // namespace

EditorAcao::EditorAcao(const QString &forma, EsquemaQualidade::Ficheiro ficheiro, QWidget *parent)
    : ChildWindow(forma, parent), m_ficheiro(ficheiro)
{
    Label24 = new QLabel(this);
    Label24->setObjectName(QStringLiteral("Label24"));
    Cancelar = BotaoTarefas(this, "Cancelar", Linguagens2::Traduz(220));
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(221));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    // Esc and the close box write nothing, as "Cancelar".
    DefineBotoesDialogo(Ok, Cancelar);
}

QLineEdit *EditorAcao::CaixaLinha(const char *nome, QString DadosAcoes::Acao::*campo)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(QString::fromLatin1(nome));
    LimiteTexto::Para(*c, 255);
    // Exactly one of the two member pointers is set in an entry; Mostra and Recolhe take an entry
    // without a text member as a date.
    m_campos.push_back({c, campo, nullptr, {}});
    return c;
}

QPlainTextEdit *EditorAcao::CaixaTexto(const char *nome, QString DadosAcoes::Acao::*campo, int linhas, int limite)
{
    auto *c = new QPlainTextEdit(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setTabChangesFocus(true);
    c->setMinimumHeight(c->fontMetrics().lineSpacing() * linhas + 12);
    if (limite > 0)
        connect(c, &QPlainTextEdit::textChanged, c, [c, limite] {
            // The field takes at most limite characters: what is typed beyond is dropped.
            const QString t = c->toPlainText();
            // setPlainText emits textChanged again, so this handler re-enters itself. With a limit
            // of 255, a paste that makes 260 characters is cut to 255, and the nested call finds
            // 255 > 255 false and stops.
            if (t.size() > limite) {
                c->setPlainText(t.left(limite));
                // setPlainText leaves the cursor at the start, which would put the next typed
                // character before the text.
                c->moveCursor(QTextCursor::End);
            }
        });
    m_campos.push_back({c, campo, nullptr, {}});
    return c;
}

QLineEdit *EditorAcao::CaixaData(const char *nome, QDate DadosAcoes::Acao::*campo, const QString &formato)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(QString::fromLatin1(nome));
    LimiteTexto::Para(*c, 255);
    CalendarioCaixa::CaixaDataDia(c, this);
    m_campos.push_back({c, nullptr, campo, formato});
    return c;
}

void EditorAcao::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // Loading waits for the first show because it needs the opener's properties and calls virtual
    // functions of the derived window, which its base constructor could not reach. Later shows
    // keep what was typed.
    if (!m_iniciada)
        Form_Load();
}

bool EditorAcao::temOrigem() const { return m_acoes && m_acoes->temOrigem() && !m_acoes->soLeitura(); }

void EditorAcao::Form_Load()
{
    // Set before the steps that can fail, so that a failed load is not tried again at another
    // show.
    m_iniciada = true;
    int tamanho = 8;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, tamanho);
    try {
        m_acoes = std::make_unique<DadosAcoes::Acoes>(PastaControlo, m_ficheiro);
        if (NovoRegisto) {
            m_antes = DadosAcoes::Acao();
            IniciaNovo(m_antes);
        } else {
            const std::optional<DadosAcoes::Acao> a = m_acoes->Le(Id);
            if (!a) {
                MensagemGravacao::AvisaEliminado();
                m_acoes.reset();
                // The close is queued because this still runs inside the show event; the window
                // closes once control is back in the event loop.
                QTimer::singleShot(0, this, [this] { close(); });
                return;
            }
            m_antes = *a;
        }
    } catch (const std::exception &e) {
        m_acoes.reset();
        AvisaFalhaTarefas(e, m_ficheiro);
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    Mostra(m_antes);
    // Runs before the focus is chosen, since boxes hidden or disabled here must be passed over.
    Mostrada();
    // The first text box takes the focus: a date box would drop its calendar as the window opens.
    for (const Campo &c : m_campos)
        if (c.texto && c.caixa->isVisibleTo(this) && c.caixa->isEnabled()) {
            c.caixa->setFocus(Qt::OtherFocusReason);
            break;
        }
    // These texts go into the boxes but not into m_antes, so a save treats them like typed
    // changes. A name that matches no child is skipped.
    for (auto it = Predefinicoes.cbegin(); it != Predefinicoes.cend(); ++it)
        if (QWidget *caixa = findChild<QWidget *>(it.key()))
            escreve(caixa, it.value().toString());
}

void EditorAcao::Mostra(const DadosAcoes::Acao &a)
{
    Label24->setText(a.id > 0 ? QString::number(a.id) : QString());
    for (const Campo &c : m_campos)
        escreve(c.caixa, c.texto ? a.*(c.texto) : mostraData(a.*(c.data), c.formato));
}

DadosAcoes::Acao EditorAcao::Recolhe() const
{
    // Starting from the row as read keeps the id and the fields that have no box.
    DadosAcoes::Acao a = m_antes;
    for (const Campo &c : m_campos) {
        const QString t = textoDe(c.caixa);
        if (c.texto) {
            a.*(c.texto) = t;
            continue;
        }
        // An empty box is "no date", except the record's own date, which an empty box keeps.
        const std::optional<QDate> d = FuncoesPublicas::LeDataDia(t.trimmed());
        // Text that is neither empty nor read as a date falls through both branches and leaves the
        // date from m_antes.
        if (d)
            a.*(c.data) = *d;
        else if (t.trimmed().isEmpty() && c.data != &DadosAcoes::Acao::idData)
            a.*(c.data) = DadosAcoes::SemData();
    }
    // Comes last, so what the derived window sets here wins over the boxes.
    CompletaGravacao(a);
    return a;
}

void EditorAcao::Ok_Click()
{
    if (!m_acoes || !PodeGravar())
        return;
    if (GravaRegisto())
        close();
}

void EditorAcao::Cancelar_Click() { close(); }

std::vector<MensagemGravacao::Campo> EditorAcao::CamposGravados() const
{
    // Each box's field is the one a change of that box alone changes.
    std::vector<std::pair<QString, const QWidget *>> caixas;
    for (const Campo &c : m_campos) {
        // A fresh copy for each box, so that the comparison below reports the change of this box
        // alone.
        DadosAcoes::Acao mudada = m_antes;
        if (c.texto)
            mudada.*c.texto += QStringLiteral("\u0001");
        // A valid date moves one day, as 31 March to 1 April. An invalid one stays invalid under
        // addDays, so it gets a fixed valid date in order to differ.
        if (c.data)
            mudada.*c.data = (m_antes.*c.data).isValid() ? (m_antes.*c.data).addDays(1) : QDate(2000, 1, 1);
        for (const QString &campo : m_acoes->CamposDiferentes(m_antes, mudada))
            caixas.emplace_back(campo, c.caixa);
    }
    return MensagemGravacao::CamposDasCaixas(caixas);
}

bool EditorAcao::GravaRegisto()
{
    DadosAcoes::Acao depois = Recolhe();
    try {
        if (NovoRegisto) {
            // If the insert throws, NovoRegisto and m_antes are untouched and the next Ok inserts
            // again.
            depois.id = m_acoes->Insere(depois);
        } else if (const db::SaveResult r = m_acoes->Actualiza(m_antes, depois); !r.saved()) {
            MensagemGravacao::Avisa(r, CamposGravados());
            if (r.outcome == db::SaveResult::Outcome::Gone) {
                // Gone: the editor closes, as every editor does after saying so.
                close();
                return false;
            }
            // Changed meanwhile: the record is shown as it is stored now.
            if (const std::optional<DadosAcoes::Acao> a = m_acoes->Le(Id)) {
                // The stored row becomes the new base of comparison, so the next Ok is checked
                // against it; the typed values are replaced.
                m_antes = *a;
                Mostra(m_antes);
            }
            return false;
        }
    } catch (const std::exception &e) {
        AvisaFalhaTarefas(e, m_ficheiro);
        return false;
    }
    // Kept aside because NovoRegisto is cleared before the notice goes out. From then on the
    // window stands for an existing row, and another save would update it instead of inserting a
    // second one.
    const bool novo = NovoRegisto;
    m_antes = depois;
    NovoRegisto = false;
    Id = depois.id;
    if (novo)
        EnviaAviso(AvisoNovo(), true);
    // The result of the notice is not considered: the row is already stored, so the window may
    // close even when the e-mail failed.
    return true;
}

bool EditorAcao::EnviaAviso(const Aviso &aviso, bool depoisDeGravar)
{
    std::optional<QString> falha;
    {
        // The inner block ends the life of this object before the message box below can open.
        Ampulheta ampulheta;
        falha = AvisosAcoes::Envia(PastaControlo, aviso.destinatario, aviso.assunto, aviso.corpo);
    }
    if (!falha)
        return true;
    MsgBoxCentrada::MostraMensagem(depoisDeGravar ? Linguagens2::Traduz(kAvisoNaoEnviado).arg(*falha) : *falha, MsgBoxCentrada::Aviso);
    return false;
}
