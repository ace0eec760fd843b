/*
 * Edits the clause templates of both order kinds through one set of five boxes. m_modelos holds
 * the working texts of the two kinds, the boxes show one of them, and m_mostraFornecimento tells
 * which. GuardaModelo copies the boxes into m_modelos and MostraModelo does the reverse, so a
 * switch of kind must keep before it shows. Ok_Click keeps the shown kind and calls the virtual
 * GravaModelos, and Gravou then settles m_lidos, the copy the next save is compared with. A
 * derived editor replaces the loading and the saving and reuses the rest.
 */
#include "purchasing/orders/frmNotaEncomendaEditar2.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "printing/ControlosImpressao.h"
#include "purchasing/orders/ComumEncomenda.h"
#include "storage/EsquemaFicheiros.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *editarModeloCaixa(const char *nome, QWidget *pai)
{
    auto *caixa = new QPlainTextEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return caixa;
}

} // namespace

frmNotaEncomendaEditar2::frmNotaEncomendaEditar2(QWidget *parent) : frmNotaEncomendaEditar2(QStringLiteral("frmNotaEncomendaEditar2"), parent) {}

// Builds the whole window for this class and for derived editors, which pass their own window name
// and then adjust what was built here.
frmNotaEncomendaEditar2::frmNotaEncomendaEditar2(const QString &nome, QWidget *parent) : JanelaEncomenda(nome, parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    Option1 = ControlosImpressao::Cria<QRadioButton>(Linguagens2::Traduz(7255), "Option1", this);
    Option2 = ControlosImpressao::Cria<QRadioButton>(Linguagens2::Traduz(9534), "Option2", this);
    Option1->setChecked(true);
    Label1 = new QLabel(Linguagens2::Traduz(9462), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3 = new QLabel(Linguagens2::Traduz(9571), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = editarModeloCaixa("Text1", this);
    Text3 = editarModeloCaixa("Text3", this);
    Text5 = editarModeloCaixa("Text5", this);
    Text6 = editarModeloCaixa("Text6", this);
    Text7 = editarModeloCaixa("Text7", this);
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(9131), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Linguagens2::Traduz(204), "Cancelar", this);

    auto *layout = new QVBoxLayout(this);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(Option1);
    opcoes->addWidget(Option2);
    opcoes->addStretch();
    layout->addLayout(opcoes);
    // Kept in m_caixas as well, so that a derived window can change the row stretches later.
    auto *caixas = m_caixas = new QGridLayout;
    const std::pair<QString, QPlainTextEdit *> linhas[] = {
        {Linguagens2::Traduz(9462), Text1},
        {Linguagens2::Traduz(9571), Text3},
        {Linguagens2::Traduz(9572), Text5},
        {Linguagens2::Traduz(9573), Text6},
        {Linguagens2::Traduz(9574), Text7},
    };
    int linha = 0;
    for (const auto &[rotulo, caixa] : linhas) {
        // Label1 and Label3 are members because a derived editor hides them with their boxes; the
        // other captions are made here and need no name.
        QLabel *nome = caixa == Text1 ? Label1 : caixa == Text3 ? Label3 : new QLabel(rotulo, this);
        caixas->addWidget(nome, linha, 0, Qt::AlignTop);
        caixas->addWidget(caixa, linha, 1);
        // The stretches add up to 7, so Text7 gets three sevenths of the spare height and each
        // other box one seventh.
        caixas->setRowStretch(linha, caixa == Text7 ? 3 : 1);
        ++linha;
    }
    layout->addLayout(caixas, 1);
    layout->addLayout(BarraBotoes::Linha({Ok, Cancelar}));

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmNotaEncomendaEditar2::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(9575));
    try {
        m_lidos = ModelosEncomenda::LerLidos(DbBaseDados, ModelosEncomenda::PorOmissao());
    } catch (const std::exception &erro) {
        qWarning() << "The clause templates could not be read:" << erro.what();
        // A failed read still leaves texts to edit: the defaults, paired with an empty first
        // member because no stored state was obtained.
        m_lidos = {std::nullopt, ModelosEncomenda::PorOmissao()};
    }
    // Typing changes m_modelos alone; m_lidos must stay as read or a save would have nothing true
    // to compare with.
    m_modelos = m_lidos.modelos;
    MostraModelo();
}

void frmNotaEncomendaEditar2::MostraModelo()
{
    // Recorded because a radio button has already changed by the time its click arrives: the
    // option clicks need to know which kind the boxes still hold.
    m_mostraFornecimento = Option1->isChecked();
    const ModelosEncomenda::Modelos &m = m_modelos;
    const bool f = m_mostraFornecimento;
    const auto mostra = [](QPlainTextEdit *caixa, const QString &texto) {
        // Works on a copy, since replace changes the string in place and the template must keep
        // its CR LF.
        caixa->setPlainText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    };
    mostra(Text1, f ? m.text1_1 : m.text1_2);
    mostra(Text3, f ? m.text3_1 : m.text3_2);
    mostra(Text5, f ? m.text5_1 : m.text5_2);
    mostra(Text6, f ? m.text6_1 : m.text6_2);
    mostra(Text7, f ? m.text7_1 : m.text7_2);
    // Called last, so a derived window adjusts its boxes with the kind and the texts already
    // settled.
    ModeloMostrado();
}

void frmNotaEncomendaEditar2::GuardaModelo(bool fornecimento)
{
    ModelosEncomenda::Modelos &m = m_modelos;
    // The boxes hold the lines of a text with line feeds; the templates keep them with CR LF.
    const auto texto = [](const QPlainTextEdit *caixa) { return caixa->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")); };
    (fornecimento ? m.text1_1 : m.text1_2) = texto(Text1);
    (fornecimento ? m.text3_1 : m.text3_2) = texto(Text3);
    (fornecimento ? m.text5_1 : m.text5_2) = texto(Text5);
    (fornecimento ? m.text6_1 : m.text6_2) = texto(Text6);
    (fornecimento ? m.text7_1 : m.text7_2) = texto(Text7);
}

void frmNotaEncomendaEditar2::Option1_Click()
{
    // A radio button also signals a click when it is already chosen. Going on would store the
    // supply texts now in the boxes as the subcontract's.
    if (m_mostraFornecimento)
        return;
    // The boxes still hold the subcontract's texts. Showing first would overwrite them and lose
    // what was typed.
    GuardaModelo(false);
    MostraModelo();
}

void frmNotaEncomendaEditar2::Option2_Click()
{
    // The same guard the other way round: the boxes already show the subcontract.
    if (!m_mostraFornecimento)
        return;
    GuardaModelo(true);
    MostraModelo();
}

void frmNotaEncomendaEditar2::Ok_Click()
{
    // The other kind was kept when the user switched away from it, so the boxes on show are all
    // that is missing from m_modelos.
    GuardaModelo(m_mostraFornecimento);
    if (GravaModelos())
        close();
}

bool frmNotaEncomendaEditar2::GravaModelos()
{
    // Tested before the administrator check, so nobody is asked to identify themselves for a
    // database that cannot be written.
    if (DbBaseDados.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(ComumEncomenda::BaseDadosSoLeitura), MsgBoxCentrada::Aviso);
        return false;
    }
    // The templates belong to the price database: only its administrator changes them.
    if (!VerificaAdministrador())
        return false;
    try {
        return Gravou(ModelosEncomenda::GravarLidos(DbBaseDados, EsquemaFicheiros::TabelaLayout(), m_lidos, m_modelos),
                      [] { return ModelosEncomenda::LerLidos(DbBaseDados, ModelosEncomenda::PorOmissao()); });
    } catch (const std::exception &erro) {
        qWarning() << "The clause templates could not be written:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return false;
    }
}

bool frmNotaEncomendaEditar2::Gravou(const db::SaveResult &resultado, const std::function<ModelosEncomenda::Lidos()> &le)
{
    if (resultado.saved()) {
        // Read again after the save, so that a later save compares with what is now stored and not
        // with the state before it.
        m_lidos = le();
        return true;
    }
    // Each text named by the caption beside its box and the kind it is for.
    std::vector<MensagemGravacao::Campo> campos;
    // Paired below with the two suffixes, this gives ten field names. For example, "text5" with
    // "_2" names text5_2, captioned with Text5's label followed by Option2's text in brackets.
    const std::pair<const char *, const QWidget *> caixas[] = {{"text1", Text1}, {"text3", Text3}, {"text5", Text5}, {"text6", Text6}, {"text7", Text7}};
    for (const auto &[campo, caixa] : caixas)
        for (const auto &[sufixo, opcao] : {std::pair{"_1", Option1}, std::pair{"_2", Option2}})
            campos.push_back({QString::fromLatin1(campo) + QString::fromLatin1(sufixo),
                              MensagemGravacao::RotuloDaCaixa(*caixa) + QStringLiteral(" (") + opcao->text() + QLatin1Char(')'), {}});
    MensagemGravacao::Avisa(resultado, campos);
    // Closes here because the false returned keeps Ok_Click from doing so.
    if (resultado.outcome == db::SaveResult::Outcome::Gone) {
        close();
        return false;
    }
    // What was typed for both kinds gives way to the stored texts, and the user decides again from
    // those.
    m_lidos = le();
    m_modelos = m_lidos.modelos;
    MostraModelo();
    return false;
}

void frmNotaEncomendaEditar2::Cancelar_Click()
{
    close();
}
