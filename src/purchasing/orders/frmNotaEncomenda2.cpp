/*
 * Edits, saves, prints and deletes the order kept in one comparison map's row of the budget
 * database. Form_Load fills the boxes through CarregaNota, which reads the row into m_nota, sets
 * the two kind flags and puts template texts into blank items. Ok_Click and Imprimir_Click both
 * run ValidaNota, which checks the boxes, saves through GravaNota and then prints what the boxes
 * show. m_nota links reading to saving: GravaNota passes it on as the earlier state and keeps the
 * stored one it gets back, so a save needs a successful read first.
 */
#include "purchasing/orders/frmNotaEncomenda2.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"
#include "printing/ControlosImpressao.h"
#include "purchasing/orders/ImprimirNotaEncomenda2.h"
#include "purchasing/orders/ComumEncomenda.h"
#include "storage/ModelosEncomenda.h"
#include "storage/PropriedadesOrcamento.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The stored texts of the supplier and its taxpayer number are at most this long.
constexpr int kNotaComprimentoFornecedor = 255;

// Reports an exception twice: the log gets the step in English with the raw error text, the user
// gets the message TextoFalha makes of it. It does not rethrow, so the catch blocks that call it
// must leave their method themselves.
void notaFalhou(const char *passo, const std::exception &erro)
{
    qWarning() << "The order of a comparison map:" << passo << "failed:" << erro.what();
    MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Aviso);
}


} // namespace

frmNotaEncomenda2::frmNotaEncomenda2(QWidget *parent) : JanelaEncomenda(QStringLiteral("frmNotaEncomenda2"), parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    setWindowTitle(Linguagens2::Traduz(9577));
    ComumEncomenda::CriaCaixas(this, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9);
    Text10 = ComumEncomenda::CaixaLinha(this, "Text10");
    Text11 = ComumEncomenda::CaixaLinha(this, "Text11");
    LimiteTexto::Para(*Text10, kNotaComprimentoFornecedor);
    LimiteTexto::Para(*Text11, kNotaComprimentoFornecedor);
    for (size_t i = 0; i < Label.size(); ++i) {
        Label[i] = new QLabel(this);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    // Indexes 1, 3, 4 and 9 are left out here because their captions depend on the kind of order;
    // MostraTipo sets those.
    Label[0]->setText(Linguagens2::Traduz(7228));
    Label[2]->setText(Linguagens2::Traduz(9571));
    Label[5]->setText(Linguagens2::Traduz(9573));
    Label[6]->setText(Linguagens2::Traduz(9574));
    Label[7]->setText(Linguagens2::Traduz(8185));
    Label[8]->setText(Linguagens2::Traduz(9029));
    Label[10]->setText(Linguagens2::Traduz(9593));
    LabelReferencia = new QLabel(this);
    LabelReferencia->setObjectName(QStringLiteral("LabelReferencia"));
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(221), "Ok", this);
    Imprimir = ControlosImpressao::Botao(Linguagens2::Traduz(110), "Imprimir", this);
    Cancelar = ControlosImpressao::Botao(Linguagens2::Traduz(204), "Cancelar", this);
    Eliminar = ControlosImpressao::Botao(Linguagens2::Traduz(315), "Eliminar", this);
    Modelo = ControlosImpressao::Botao(Linguagens2::Traduz(5532), "Modelo", this);
    Importar = ControlosImpressao::Botao(Linguagens2::Traduz(5533), "Importar", this);
    // Needs the labels created above. It runs here with the default flags, a supply on an order
    // note, and again from CarregaNota once the row's real kind is known.
    MostraTipo();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelReferencia);
    auto *grelha = new QGridLayout;
    // The two arrays run in parallel, one entry for each grid row: row 0 pairs Text10 with
    // Label[9], row 2 pairs Text1 with Label[0]. A box added to one needs its label index at the
    // same place in the other, and the loop's count raised.
    QWidget *const caixas[] = {Text10, Text11, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    const int rotulos[] = {9, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 11; ++i) {
        grelha->addWidget(Label[size_t(rotulos[i])], i, 0, Qt::AlignTop);
        grelha->addWidget(caixas[i], i, 1);
        // Only multi-line boxes grow with the window. Text7 takes three shares of the spare height
        // against one for each of the others, and single-line boxes take none.
        grelha->setRowStretch(i, qobject_cast<QPlainTextEdit *>(caixas[i]) ? (caixas[i] == Text7 ? 3 : 1) : 0);
    }
    grelha->setColumnStretch(1, 1);
    layout->addLayout(grelha, 1);
    QHBoxLayout *botoes = BarraBotoes::Linha({Imprimir, Ok, Cancelar});
    // Each button goes in at position 0 and pushes the earlier ones right, so the row begins
    // Importar, Modelo, Eliminar, the reverse of this list.
    for (QWidget *b : {Eliminar, Modelo, Importar})
        botoes->insertWidget(0, b);
    layout->addLayout(botoes);

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Imprimir, &CommandB::Click, this, [this] { Imprimir_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Eliminar, &CommandB::Click, this, [this] { Eliminar_Click(); });
    connect(Importar, &CommandB::Click, this, [this] { Importar_Click(); });
    connect(Modelo, &CommandB::Click, this, [this] { Modelo_Click(); });
    // The register shows each map's order state: it reloads once the order window is gone.
    connect(this, &ChildWindow::Fechada, this, [] {
        for (ChildWindow *registo : WindowRegistry::loaded(QStringLiteral("frmMapasComparativos")))
            ChamaOperacao(registo, "Actualizar");
    });

    Doc = print::createTarget(print::TargetPreview);
}

// Defined here, where PrintSurface.h is included: the header only forward-declares PrintSurface,
// and the unique_ptr in Doc needs the complete type to delete it.
frmNotaEncomenda2::~frmNotaEncomenda2() = default;

void frmNotaEncomenda2::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    const double largura = 11000, altura = 10500;
    // Positions are in twips and centre the window within the main window's size: with
    // LarguraPrincipal at 20000 the left edge is 10000 - 5500 = 4500.
    ui::twips::move(*this, LarguraPrincipal / 2.0 - largura / 2.0, AlturaPrincipal / 2.0 - altura / 2.0, largura, altura);
    // The user's name and e-mail go on the orders; asked once, when the settings lack them.
    ComumEncomenda::PedeUtilizador();
    CarregaNota();
}

// Sets the captions that vary. The title follows m_contrato alone and the four labels follow
// m_fornecimento alone, so both flags must be set before the call.
void frmNotaEncomenda2::MostraTipo()
{
    const bool f = m_fornecimento;
    setWindowTitle(m_contrato ? Linguagens2::Traduz(9535) : Linguagens2::Traduz(9577));
    Label[1]->setText(f ? Linguagens2::Traduz(8260) : Linguagens2::Traduz(9582));
    Label[3]->setText(f ? Linguagens2::Traduz(9594) : Linguagens2::Traduz(9595));
    Label[4]->setText(f ? Linguagens2::Traduz(9572) : Linguagens2::Traduz(9583));
    Label[9]->setText(f ? Linguagens2::Traduz(8357) : Linguagens2::Traduz(9596));
}

// Takes the item number counted from 1, so item 7 reaches caixas[6], which is Text7. There is no
// range check: callers must stay within 1 to 9, and Text10 and Text11 are not reachable this way.
void frmNotaEncomenda2::DefineTexto(int item, const QString &texto)
{
    QWidget *const caixas[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    ComumEncomenda::DefineCaixa(caixas[item - 1], texto);
}

// Index i holds the text of item i + 1, the same order as ne in the stored row, which lets
// GravaNota compare the two position by position.
std::array<QString, 9> frmNotaEncomenda2::Textos() const
{
    const QWidget *const caixas[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    std::array<QString, 9> textos;
    for (size_t i = 0; i < textos.size(); ++i)
        textos[i] = ComumEncomenda::TextoCaixa(caixas[i]);
    return textos;
}

bool frmNotaEncomenda2::CarregaNota()
{
    std::optional<NotaEncomenda::NotaMapa> &nota = m_nota;
    // Emptied before reading, so that if the row cannot be read no older one stays behind for a
    // later save to compare with; GravaNota refuses to run while it is empty.
    nota.reset();
    QString obra;
    ModelosEncomenda::Modelos modelos;
    try {
        obra = PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaObra).toText();
        m_referencia = NotaEncomenda::Referencia(DbOrcamento, MapaCompID);
        nota = NotaEncomenda::Le(DbOrcamento, MapaCompID);
        // A row without a kind leads to the question once. After a choice the row is read again,
        // so that m_nota holds the row as it is after the choice; if the kind is still undefined,
        // the check further down ends the load.
        if (nota && !nota->tipoDefinido && ComumEncomenda::TipoEscolhido(MapaCompID))
            nota = NotaEncomenda::Le(DbOrcamento, MapaCompID);
        // The order window only reads the price database: a file without templates gives the
        // defaults.
        modelos = ModelosEncomenda::Ler(DbBaseDados);
    } catch (const std::exception &erro) {
        notaFalhou("reading", erro);
        return false;
    }
    if (!nota) {
        MensagemGravacao::AvisaEliminado();
        return false;
    }
    if (!nota->tipoDefinido) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9597), MsgBoxCentrada::Ok);
        return false;
    }
    m_contrato = nota->contrato;
    m_fornecimento = nota->eFornecedor;
    MostraTipo();

    Text1->setText(obra);
    const auto vazio = [](const db::Value &v) { return v.isNull() || v.toText().isEmpty(); };
    // A blank supply text falls back to the map's name. Blank means null or an empty string;
    // stored hyphens count as text and are kept.
    Text2->setText(vazio(nota->ne[1]) ? FORNECIMENTO : nota->ne[1].toText());
    if (!nota->fornecedor.isNull())
        Text10->setText(nota->fornecedor.toText());
    if (!nota->nif.isNull())
        Text11->setText(nota->nif.toText());
    // Stored texts go in first and the defaults below then fill the blank items. Items 4 and 9
    // have no default, so when they are null their boxes keep what they already show.
    for (int item = 3; item <= 9; ++item)
        if (!nota->ne[size_t(item - 1)].isNull())
            DefineTexto(item, nota->ne[size_t(item - 1)].toText());

    // The opening and the award value follow the document (contract or order note); the dates,
    // conditions and remarks follow the kind (supply or subcontract).
    m_textoInicial = m_contrato ? modelos.text1_2 : modelos.text1_1;
    const bool f = m_fornecimento;
    // The two choices are independent: a subcontract on an order note takes text3_1 for the award
    // value but text5_2, text6_2 and text7_2 for the rest. Item 8 has no template and starts from
    // today's date written out.
    const std::pair<int, QString> modelosItens[] = {{3, m_contrato ? modelos.text3_2 : modelos.text3_1},
                                                    {5, f ? modelos.text5_1 : modelos.text5_2},
                                                    {6, f ? modelos.text6_1 : modelos.text6_2},
                                                    {7, f ? modelos.text7_1 : modelos.text7_2},
                                                    {8, NotaEncomenda::DataPorExtenso(Relogio::Hoje())}};
    for (const auto &[item, texto] : modelosItens)
        if (vazio(nota->ne[size_t(item - 1)]))
            DefineTexto(item, texto);
    LabelReferencia->setText(m_referencia);
    return true;
}

// Takes the texts from the boxes and not from m_nota, so the paper matches the screen. ValidaNota
// calls it last, after blanks are replaced and a save may have brought in other stored texts.
NotaEncomenda::DadosEncomenda frmNotaEncomenda2::DadosImpressao() const
{
    NotaEncomenda::DadosEncomenda d;
    d.referenciaMapa = m_referencia;
    d.textoInicial = m_textoInicial;
    d.fornecedor = Text10->text();
    d.nif = Text11->text();
    d.textos = Textos();
    d.eFornecedor = m_fornecimento;
    return d;
}

// The steps depend on their order. The check comes before the hyphens, which would otherwise hide
// an empty item from it, and the save comes before the print, so a failed save leaves nothing on
// paper.
bool frmNotaEncomenda2::ValidaNota(bool imprimir, bool gravar)
{
    const NotaEncomenda::Falta falta = NotaEncomenda::Verifica(Textos(), Text10->text(), Text11->text());
    if (falta != NotaEncomenda::Falta::Nenhuma) {
        MsgBoxCentrada::MostraMensagem(NotaEncomenda::MensagemFalta(falta, m_fornecimento), MsgBoxCentrada::Ok);
        // The works name comes from the budget's properties, so that window is opened and the
        // reload brings the new name into Text1. The result is false even if the name was filled
        // in: the user gives the command again.
        if (falta == NotaEncomenda::Falta::Obra) {
            ComumEncomenda::JanelaModal(QStringLiteral("frmPropriedades"), [](ChildWindow &j) { j.setProperty("Imprimir", false); });
            CarregaNota();
        }
        return false;
    }
    // A locked budget is not written: the order is printed as it stands, but not accepted.
    const bool bloqueado = OrcamentoBloqueado || DbOrcamento.isReadOnly();
    // Ok_Click passes imprimir false and is refused here on a locked budget. Imprimir_Click passes
    // both flags true, gets past this test, and the save further down is skipped because bloqueado
    // is set.
    if (gravar && bloqueado && !imprimir) {
        ComumEncomenda::RecusaOrcamentoBloqueado();
        return false;
    }
    // Blank items show as hyphens from now on, in the file, in the boxes and on paper alike.
    for (int item = 2; item <= 9; ++item)
        if (Textos()[size_t(item - 1)].isEmpty())
            DefineTexto(item, NotaEncomenda::Tracos);
    if (gravar && !bloqueado && !GravaNota())
        return false;
    if (imprimir && Doc)
        ImprimirNotaEncomenda2::Imprimir(this, *Doc, DadosImpressao(), {9, 7, true, m_contrato});
    return true;
}

// Writes the boxes to the map's row, giving NotaEncomenda::Grava the row as last read or stored so
// that changes made meanwhile can be told apart. Returns true only when the save went through, and
// ValidaNota stops on false.
bool frmNotaEncomenda2::GravaNota()
{
    if (!m_nota)
        return false;
    try {
        const NotaEncomenda::Gravacao g = NotaEncomenda::Grava(DbOrcamento, MapaCompID, *m_nota, Textos(), Text10->text(), Text11->text());
        if (!g.resultado.saved()) {
            // Pairs the field names with their boxes so that the message can refer to the fields
            // concerned; the supplier and its number are added by hand because they lie outside
            // the nine items.
            std::vector<std::pair<QString, const QWidget *>> caixas = ComumEncomenda::CaixasDosItens(*this);
            caixas.emplace_back(QStringLiteral("fornecedor"), Text10);
            caixas.emplace_back(QStringLiteral("NIF"), Text11);
            MensagemGravacao::Avisa(g.resultado, MensagemGravacao::CamposDasCaixas(caixas));
            // A map deleted meanwhile has no order left to edit: the window writes nothing more.
            if (g.resultado.outcome == db::SaveResult::Outcome::Gone)
                close();
            else
                CarregaNota();
            return false;
        }
        // The next save must compare with what was just stored. Keeping the older row would make
        // this window's own changes look like somebody else's when the user prints twice or prints
        // and then accepts.
        m_nota = g.nota;
        // An item this window left blank shows what another user stored in it meanwhile.
        const std::array<QString, 9> textos = Textos();
        // Runs before ValidaNota prints, so texts taken over from the stored row reach the paper
        // too. Null items are skipped and leave their boxes alone.
        for (int item = 1; item <= 9; ++item)
            if (!m_nota->ne[size_t(item - 1)].isNull() && m_nota->ne[size_t(item - 1)].toText() != textos[size_t(item - 1)])
                DefineTexto(item, m_nota->ne[size_t(item - 1)].toText());
    } catch (const std::exception &erro) {
        notaFalhou("saving", erro);
        return false;
    }
    return true;
}

// Closes only after a complete, saved order. On false the window stays open for correction, unless
// GravaNota has already closed it because the map is gone.
void frmNotaEncomenda2::Ok_Click()
{
    if (ValidaNota(false, true))
        close();
}

// The result is not needed: after printing, or after a refusal that was already reported, the
// window stays open for further work.
void frmNotaEncomenda2::Imprimir_Click()
{
    ValidaNota(true, true);
}

void frmNotaEncomenda2::Cancelar_Click()
{
    close();
}

// Asks first, then refuses on a locked budget, then deletes. A false result from Elimina means the
// map was already gone; that is reported and the window stays open. Closing after success also
// triggers the register's reload through Fechada.
void frmNotaEncomenda2::Eliminar_Click()
{
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9598) + QStringLiteral("\n") + Linguagens2::Traduz(9599), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    if (ComumEncomenda::RecusaOrcamentoBloqueado())
        return;
    try {
        if (!NotaEncomenda::Elimina(DbOrcamento, MapaCompID)) {
            MensagemGravacao::AvisaEliminado();
            return;
        }
    } catch (const std::exception &erro) {
        notaFalhou("deleting", erro);
        return;
    }
    close();
}

// Replaces the dates, payment and remarks with the current templates even where they hold text,
// hence the question first. The other items and the opening text stay, and nothing reaches the
// database until the order is saved.
void frmNotaEncomenda2::Importar_Click()
{
    if (ui::MsgBox(Linguagens2::Traduz(5536) + QStringLiteral("\n") + Linguagens2::Traduz(615),
                   int(ui::MsgButtons::YesNo))
        != ui::MsgAnswer::Yes)
        return;
    ModelosEncomenda::Modelos modelos;
    // The templates are read completely before any box is touched, so a failed read leaves the
    // three texts as they were.
    try {
        modelos = ModelosEncomenda::Ler(DbBaseDados);
    } catch (const std::exception &erro) {
        notaFalhou("reading the templates", erro);
        return;
    }
    const bool f = m_fornecimento;
    DefineTexto(5, f ? modelos.text5_1 : modelos.text5_2);
    DefineTexto(6, f ? modelos.text6_1 : modelos.text6_2);
    DefineTexto(7, f ? modelos.text7_1 : modelos.text7_2);
}

// Opens the template editor only when VerificaAdministrador agrees. The boxes and m_textoInicial
// keep their present texts afterwards; Importar_Click reads the templates anew, but only for items
// 5 to 7.
void frmNotaEncomenda2::Modelo_Click()
{
    if (!VerificaAdministrador())
        return;
    // The editor's changes apply from the next refresh of this window.
    ComumEncomenda::JanelaModal(QStringLiteral("frmNotaEncomendaEditar2"));
}
