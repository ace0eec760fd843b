#include "quality/tasks/frmSGQTarefas2.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/Direitos.h"
#include "quality/tasks/AvisosTarefas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kOrdemInvalida = 6741;

using EsquemaQualidade::Vista;

} // namespace

frmSGQTarefas2::frmSGQTarefas2(Vista vista, QWidget *parent)
    : ChildWindow(vista == Vista::Sistema ? QStringLiteral("frmSGQTarefas2") : QStringLiteral("frmSGQTarefas6"), parent),
      m_vista(vista)
{
    setWindowTitle(vista == Vista::Sistema ? Linguagens2::Traduz(9026) : Linguagens2::Traduz(9027));
    auto *formulario = new QFormLayout;
    const auto caixa = [&](const char *nome, const QString &rotulo) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumWidth(360);
        formulario->addRow(rotulo, c);
        return c;
    };
    Proc = caixa("Proc", Linguagens2::Traduz(9028));
    Ordem = caixa("Ordem", Linguagens2::Traduz(8112));
    Responsavel = caixa("Responsavel", Linguagens2::Traduz(9029));
    if (vista == Vista::Sistema) {
        Nome = new QComboBox(this);
        Nome->setObjectName(QStringLiteral("Nome"));
        formulario->addRow(Linguagens2::Traduz(7310), Nome);
    }
    Acao = new QPlainTextEdit(this);
    Acao->setObjectName(QStringLiteral("Acao"));
    Acao->setFixedHeight(Acao->fontMetrics().lineSpacing() * 4 + 12);
    Acao->setTabChangesFocus(true);
    formulario->addRow(Linguagens2::Traduz(9030), Acao);
    Registo = caixa("Registo", Linguagens2::Traduz(9031));
    Arquivo = caixa("Arquivo", Linguagens2::Traduz(9032));
    Cadencia = caixa("Cadencia", Linguagens2::Traduz(9033));
    auto *meses = new QGridLayout;
    const QString nomes[] = {Linguagens2::Traduz(9008), Linguagens2::Traduz(9009), Linguagens2::Traduz(9010),
                             Linguagens2::Traduz(9011), Linguagens2::Traduz(9012), Linguagens2::Traduz(9013),
                             Linguagens2::Traduz(9014), Linguagens2::Traduz(9015), Linguagens2::Traduz(9016),
                             Linguagens2::Traduz(9017), Linguagens2::Traduz(9018), Linguagens2::Traduz(9019)};
    for (int m = 0; m < 12; ++m) {
        Meses[size_t(m)] = new QCheckBox(nomes[m], this);
        Meses[size_t(m)]->setObjectName(QStringLiteral("Mes%1").arg(m + 1));
        meses->addWidget(Meses[size_t(m)], m / 6, m % 6);
    }
    UserControl12 = BotaoTarefas(this, "UserControl12", Linguagens2::Traduz(315));
    UserControl11 = BotaoTarefas(this, "UserControl11", Linguagens2::Traduz(220));
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(9131));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(UserControl11, &CommandB::Click, this, [this] { UserControl11_Click(); });
    connect(UserControl12, &CommandB::Click, this, [this] { UserControl12_Click(); });
    // Esc and the close box write nothing, as "Cancelar".
    DefineBotoesDialogo(Ok, nullptr);
    auto *botoes = BarraBotoes::Linha({UserControl11, Ok}, {UserControl12});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addLayout(meses);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmSGQTarefas2::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_iniciada)
        Form_Load();
}

void frmSGQTarefas2::Fecha()
{
    QTimer::singleShot(0, this, [this] { close(); });
}

void frmSGQTarefas2::Form_Load()
{
    m_iniciada = true;
    int tamanho = TamanhoFonteGeral;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, tamanho);
    m_editavel = Direitos::TemAutorizacao(QStringLiteral("Empresa"));
    if (NOVATAREFA && !m_editavel) {
        Fecha();
        return;
    }
    DadosTarefas::Definicao d = DadosTarefas::Nova(m_vista);
    try {
        DadosTarefas::Definicoes store(PastaControlo, m_vista);
        if (!NOVATAREFA) {
            m_lida = store.Le(Id);
            if (!m_lida) {
                MensagemGravacao::AvisaEliminado();
                Fecha();
                return;
            }
            d = *m_lida;
        }
        if (store.soLeitura())
            m_editavel = false;
    } catch (const std::exception &e) {
        AvisaFalhaTarefas(e, EsquemaQualidade::Ficheiro::Tarefas);
        Fecha();
        return;
    }
    Proc->setText(d.processo);
    Ordem->setText(QString::number(d.ordem));
    Responsavel->setText(d.responsavel);
    Acao->setPlainText(d.acao);
    Registo->setText(d.registo);
    Arquivo->setText(d.arquivo);
    Cadencia->setText(d.cadencia);
    for (size_t m = 0; m < 12; ++m)
        Meses[m]->setChecked(d.meses[m]);
    if (Nome) {
        try {
            db::Database controlo = BaseControlo::Abre(PastaControlo);
            for (const auto &p : UtilizadoresControlo::Lista(controlo))
                Nome->addItem(p.nome);
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
        // A name no longer among the people stays shown as it is stored.
        int i = -1;
        for (int k = Nome->count() - 1; k >= 0 && !d.nome.isEmpty(); --k)
            if (Nome->itemText(k) == d.nome) {
                i = k;
                break;
            }
        if (i < 0 && !d.nome.isEmpty()) {
            Nome->addItem(d.nome);
            i = Nome->count() - 1;
        }
        if (i < 0 && Nome->count() > 0)
            i = 0;
        Nome->setCurrentIndex(i);
        m_nomeInicial = i;
    }
    UserControl11->setEnabled(!NOVATAREFA);
    UserControl12->setEnabled(!NOVATAREFA && m_editavel);
    for (QWidget *w : std::initializer_list<QWidget *>{Proc, Ordem, Responsavel, Registo, Arquivo, Cadencia})
        static_cast<QLineEdit *>(w)->setReadOnly(!m_editavel);
    Acao->setReadOnly(!m_editavel);
    if (Nome)
        Nome->setEnabled(m_editavel);
    for (QCheckBox *c : Meses)
        c->setEnabled(m_editavel);
}

void frmSGQTarefas2::Ok_Click()
{
    if (!m_editavel) {
        close();
        return;
    }
    bool inteiro = false;
    const qint64 ordem = Ordem->text().trimmed().toLongLong(&inteiro);
    if (!inteiro || ordem < std::numeric_limits<qint32>::min() || ordem > std::numeric_limits<qint32>::max()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kOrdemInvalida).arg(Ordem->text()), MsgBoxCentrada::Aviso);
        Ordem->setFocus();
        return;
    }
    DadosTarefas::Definicao d = m_lida.value_or(DadosTarefas::Nova(m_vista));
    d.processo = Proc->text();
    d.ordem = ordem;
    d.responsavel = Responsavel->text();
    d.acao = Acao->toPlainText();
    d.registo = Registo->text();
    d.arquivo = Arquivo->text();
    d.cadencia = Cadencia->text();
    for (size_t m = 0; m < 12; ++m)
        d.meses[m] = Meses[m]->isChecked();
    if (Nome && Nome->currentIndex() != m_nomeInicial)
        d.nome = Nome->currentText();
    else if (Nome && NOVATAREFA && Nome->currentIndex() >= 0)
        d.nome = Nome->currentText();
    try {
        DadosTarefas::Definicoes store(PastaControlo, m_vista);
        if (NOVATAREFA) {
            Id = store.Insere(d);
        } else if (const db::SaveResult r = store.Actualiza(*m_lida, d); !r.saved()) {
            std::vector<std::pair<QString, const QWidget *>> caixas = {
                {QStringLiteral("processo"), Proc},         {QStringLiteral("ordem"), Ordem},
                {QStringLiteral("responsavel"), Responsavel}, {QStringLiteral("nome"), Nome},
                {QStringLiteral("acao"), Acao},             {QStringLiteral("registo"), Registo},
                {QStringLiteral("arquivo"), Arquivo},       {QStringLiteral("cadencia"), Cadencia}};
            for (size_t m = 0; m < 12; ++m)
                caixas.emplace_back(store.CamposDosMeses()[m], Meses[m]);
            MensagemGravacao::Avisa(r, MensagemGravacao::CamposDasCaixas(caixas));
            if (r.outcome == db::SaveResult::Outcome::Gone) {
                // Gone: the dialog closes, as every editor does after saying so.
                close();
                return;
            }
            // Changed meanwhile: the task is shown as it is stored now.
            if (Nome)
                Nome->clear();
            Form_Load();
            return;
        }
    } catch (const std::exception &e) {
        AvisaFalhaTarefas(e, EsquemaQualidade::Ficheiro::Tarefas);
        return;
    }
    close();
}

void frmSGQTarefas2::UserControl11_Click()
{
    close();
}

void frmSGQTarefas2::UserControl12_Click()
{
    if (NOVATAREFA || !m_editavel)
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9034), MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk)
        return;
    try {
        DadosTarefas::Definicoes(PastaControlo, m_vista).Elimina(Id);
    } catch (const std::exception &e) {
        AvisaFalhaTarefas(e, EsquemaQualidade::Ficheiro::Tarefas);
        return;
    }
    close();
}
