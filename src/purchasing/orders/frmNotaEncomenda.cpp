/*
 * Runs the window of a site supply's order: it loads or proposes the nine texts, saves them,
 * prints them and mails a notice. CarregaNota keeps the stored order in m_nota, which GravaNota
 * uses as the baseline for spotting other users' changes. Ok_Click is a chain in which a failed
 * save, check or printout stops what follows: save, check the texts, print, see that Doc_Impresso
 * set m_impresso, then log and mail. Fields such as obra, Fornecedor and NEncomenda must be filled
 * before the first show, because Form_Load reads them.
 */
#include "purchasing/orders/frmNotaEncomenda.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EncomendaFornecimento.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/RegistoCompras.h"
#include "mail/clsSendMail.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"
#include "printing/ControlosImpressao.h"
#include "purchasing/orders/AvisoEncomenda.h"
#include "purchasing/orders/ComumEncomenda.h"
#include "purchasing/orders/ImprimirNotaEncomenda.h"
#include "purchasing/orders/NotaEncomenda.h"
#include "storage/ModelosEncomenda.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Numbers of the window's own notices for Linguagens2::Traduz. The text of kNotaRegistoFalhou also
// takes the log file's path through arg().
constexpr int kNotaSoLeitura = 6861;
constexpr int kNotaNaoImpressa = 6862;
constexpr int kNotaRegistoFalhou = 6863;
constexpr int kNotaTempoEsgotado = 6864;
constexpr int kNotaSemDestinatarios = 6865;
constexpr int kNotaSemConfiguracao = 6866;
constexpr int kNotaAEnviar = 6867;

// The window's own clauses of a new order, where the firm's templates are not used: the defaults a
// firm's templates start from, save that a subcontract's remarks open as a supply's do.
ModelosEncomenda::Modelos notaClausulas(const QString &empresa)
{
    ModelosEncomenda::Modelos m = ModelosEncomenda::PorOmissaoControlo(empresa);
    const QString quebra = QStringLiteral("\r\n");
    // Takes the first two lines of text7_1 and text7_2 from its third line on: "A", "B", "C" and
    // "X", "Y", "Z" give "A", "B", "Z". Lines are told apart by "\r\n", so a clause broken by "\n"
    // alone would count as one line.
    m.text7_2 = (m.text7_1.split(quebra).mid(0, 2) + m.text7_2.split(quebra).mid(2)).join(quebra);
    return m;
}

bool notaVazio(const db::Value &v)
{
    // Null does not count as empty; this is what CarregaNota asks before it puts a default into an
    // item.
    return !v.isNull() && v.toText().isEmpty();
}

} // namespace

frmNotaEncomenda::frmNotaEncomenda(QWidget *parent) : JanelaEncomenda(QStringLiteral("frmNotaEncomenda"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(9577));
    ComumEncomenda::CriaCaixas(this, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9);
    for (size_t i = 0; i < Label.size(); ++i) {
        Label[i] = new QLabel(this);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    // Captions in the order of Text1 … Text9. The loop below runs to Label.size(), so the list
    // needs an entry for each label. CarregaNota rewrites the second and the fifth for a
    // subcontract.
    const QString rotulos[] = {Linguagens2::Traduz(7228), Linguagens2::Traduz(8260), Linguagens2::Traduz(9571),
                             Linguagens2::Traduz(9579), Linguagens2::Traduz(9572),
                             Linguagens2::Traduz(9573), Linguagens2::Traduz(9574), Linguagens2::Traduz(8185),
                             Linguagens2::Traduz(9029)};
    for (size_t i = 0; i < Label.size(); ++i)
        Label[i]->setText(rotulos[i]);
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    LabelObra = rotulo("LabelObra");
    LabelFornecedor = rotulo("LabelFornecedor");
    LabelDiretor = rotulo("LabelDiretor");
    LabelReferencia = rotulo("LabelReferencia");
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(221), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Linguagens2::Traduz(204), "Cancelar", this);

    auto *layout = new QVBoxLayout(this);
    auto *cabeca = new QGridLayout;
    cabeca->addWidget(LabelObra, 0, 0);
    cabeca->addWidget(LabelReferencia, 0, 1, Qt::AlignRight);
    cabeca->addWidget(LabelFornecedor, 1, 0);
    cabeca->addWidget(LabelDiretor, 2, 0);
    layout->addLayout(cabeca);
    auto *grelha = new QGridLayout;
    QWidget *const caixas[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    for (int i = 0; i < 9; ++i) {
        grelha->addWidget(Label[size_t(i)], i, 0, Qt::AlignTop);
        grelha->addWidget(caixas[i], i, 1);
        // Spare height goes to the multi-line boxes, with Text7 getting three shares to the
        // others' one; single-line boxes have stretch 0 and keep their own height.
        grelha->setRowStretch(i, qobject_cast<QPlainTextEdit *>(caixas[i]) ? (caixas[i] == Text7 ? 3 : 1) : 0);
    }
    grelha->setColumnStretch(1, 1);
    layout->addLayout(grelha, 1);
    layout->addLayout(BarraBotoes::Linha({Ok, Cancelar}));

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    DefineBotoesDialogo(Ok, Cancelar);
    // The target is made once and serves each later Ok, so whatever Ok_Click connects to it lasts
    // from one click to the next.
    Doc = print::createTarget(print::TargetPreview);
}

frmNotaEncomenda::~frmNotaEncomenda() = default;

qint64 frmNotaEncomenda::numeroFornecedor() const
{
    // Zero means that no supplier number was given, and the document's number stands in: 0 and 57
    // give 57. The result is part of the key for both reading and saving, so another rule here
    // would no longer find orders already stored.
    return NumeroFornecedor != 0 ? NumeroFornecedor : NumeroDocumento;
}

void frmNotaEncomenda::Form_Load()
{
    // Cancelled is the starting state; Ok_Click turns it off once the printout is confirmed.
    DialogoCancelado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    const double largura = 11000, altura = 10500;
    // Sizes are in twips and the window is centred on the main one: with LarguraPrincipal at 15000
    // the left edge is 7500 - 5500 = 2000.
    ui::twips::move(*this, LarguraPrincipal / 2.0 - largura / 2.0, AlturaPrincipal / 2.0 - altura / 2.0, largura, altura);
    LabelObra->setText(Linguagens2::Traduz(3025) + obra);
    LabelFornecedor->setText((EFornecedor ? Linguagens2::Traduz(8180) : Linguagens2::Traduz(8188)) + Fornecedor);
    LabelDiretor->setText(Linguagens2::Traduz(9581) + dirobra);
    // Must come before CarregaNota, which puts m_utilizador into the ninth item of a new order.
    // The address serves later as the notice's sender.
    std::tie(m_utilizador, m_email) = ComumEncomenda::PedeUtilizador();
    setWindowTitle(contrato ? Linguagens2::Traduz(9535) : Linguagens2::Traduz(9577));
    CarregaNota();
    // Comes after CarregaNota, which finds out m_soLeitura. Autorizado locks the boxes but leaves
    // Ok working, while m_soLeitura stops Ok_Click as well. Read-only boxes still accept text set
    // by code, so GravaNota can go on filling in hyphens. The cast below relies on a box being
    // either a QLineEdit or a QPlainTextEdit.
    if (Autorizado || m_soLeitura)
        for (QWidget *caixa : std::initializer_list<QWidget *>{Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9}) {
            if (auto *l = qobject_cast<QLineEdit *>(caixa))
                l->setReadOnly(true);
            else
                static_cast<QPlainTextEdit *>(caixa)->setReadOnly(true);
        }
}

void frmNotaEncomenda::DefineTexto(int item, const QString &texto)
{
    // item counts from 1, like the box names, and must be 1 … 9: it indexes the array without a
    // check.
    QWidget *const caixas[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    ComumEncomenda::DefineCaixa(caixas[item - 1], texto);
}

std::array<QString, 9> frmNotaEncomenda::Textos() const
{
    const QWidget *const caixas[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    std::array<QString, 9> textos;
    for (size_t i = 0; i < textos.size(); ++i)
        textos[i] = ComumEncomenda::TextoCaixa(caixas[i]);
    return textos;
}

void frmNotaEncomenda::CarregaNota()
{
    // Until the first "Aceitar" the order lives in the window only: looking writes nothing.
    std::array<db::Value, 12> ne;
    // A new order starts with empty items rather than Null ones, since the defaults further down
    // go into empty items alone.
    ne.fill(db::Value(QString()));
    ne[0] = db::Value(NomeObra);
    ne[8] = db::Value(m_utilizador);
    std::optional<ModelosEncomenda::Modelos> modelos;
    // GravaNota calls this again after a save that did not go through, so what the earlier load
    // left is cleared first.
    m_id = 0;
    m_nota.reset();
    m_referencia.clear();
    std::optional<QString> recusada;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        m_soLeitura = base.isReadOnly();
        if (const std::optional<EncomendaFornecimento::Nota> nota =
                EncomendaFornecimento::Le(base, {obra, numeroFornecedor(), NEncomenda})) {
            ne = nota->ne;
            m_id = nota->id;
            m_nota = nota;
            m_referencia = EncomendaFornecimento::Referencia(*nota, NEncomenda);
        }
        // The order window reads the firm's templates but never makes them.
        if (ModoControlo && base.hasTable(QStringLiteral("Layout")))
            modelos = ModelosEncomenda::Ler(base, ModelosEncomenda::Modelos{});
    } catch (const std::exception &erro) {
        qWarning() << "The order of a site supply could not be read:" << erro.what();
        // A failed read locks the window, so that Ok cannot save over an order that was not seen.
        // The boxes are still filled below, from whatever was read before the failure.
        m_soLeitura = true;
        // A server that turned the login away is said as such, not as a file that may only be read.
        recusada = Linguagens2::TextoEntradaRecusada(erro);
    }
    if (m_soLeitura)
        MsgBoxCentrada::MostraMensagem(recusada.value_or(Linguagens2::Traduz(kNotaSoLeitura)), MsgBoxCentrada::Aviso);

    if (!EFornecedor) {
        Label[1]->setText(Linguagens2::Traduz(9582));
        Label[4]->setText(Linguagens2::Traduz(9583));
    }
    const QString primeiro = ne[0].isNull() ? QString() : ne[0].toText();
    // The first item falls back to the works name when it is Null, empty or only spaces; the
    // others show a Null as an empty box.
    Text1->setText(primeiro.trimmed().isEmpty() ? NomeObra : primeiro);
    for (int item = 2; item <= 9; ++item)
        DefineTexto(item, ne[size_t(item - 1)].isNull() ? QString() : ne[size_t(item - 1)].toText());

    // Each default fills only its own empty item: an item another program left Null stays so. A new
    // order names the supply it is for.
    const bool f = EFornecedor;
    const QString valor = valorestimadocompra + SimboloMoeda + QStringLiteral("\r\n")
                          + (contrato ? Linguagens2::Traduz(9584)
                                      : Linguagens2::Traduz(9585));
    // The firm's templates apply when ModoControlo is set and the Layout table could be read; in
    // other cases the window's own clauses do.
    const ModelosEncomenda::Modelos clausulas = modelos.value_or(notaClausulas(NomeEmpresaActiva));
    // Items 4 and 9 are absent: the ninth was preset with the user above, and the fourth opens
    // empty in a new order.
    const std::pair<int, QString> omissoes[] = {{2, FORNECIMENTO},
                                                {3, valor},
                                                {5, f ? clausulas.text5_1 : clausulas.text5_2},
                                                {6, f ? clausulas.text6_1 : clausulas.text6_2},
                                                {7, f ? clausulas.text7_1 : clausulas.text7_2},
                                                {8, NotaEncomenda::DataPorExtenso(Relogio::Hoje())}};
    // The test looks at the item as loaded, not at the box. A blank that was once saved holds
    // hyphens, so reopening the order does not bring the default back.
    for (const auto &[item, texto] : omissoes)
        if (notaVazio(ne[size_t(item - 1)]))
            DefineTexto(item, texto);
    // m_id stays 0 until an order is stored, and a new order has no reference of its own to show.
    LabelReferencia->setText(m_id ? m_referencia : Linguagens2::Traduz(9586));
}

QString frmNotaEncomenda::LinhaRegisto() const
{
    // The opening words are fixed, whereas the two label texts follow the interface language and
    // bring their captions with them.
    const QString texto = (contrato ? QStringLiteral("CONTRATO ") : QStringLiteral("NOTA DE ENCOMENDA: ")) + LabelObra->text()
                          + QLatin1Char('/') + LabelFornecedor->text();
    return RegistoCompras::Linha(Relogio::Agora(), texto, FuncoesPublicas::UtilizadorActual());
}

void frmNotaEncomenda::registarLOG(const QString &texto)
{
    // A log that cannot be written only gives a notice: the order is already saved and printed,
    // and Ok_Click goes on to the mail.
    if (!RegistoCompras::Acrescenta(PastaControlo, texto))
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(kNotaRegistoFalhou).arg(QDir::toNativeSeparators(RegistoCompras::Ficheiro(PastaControlo))), MsgBoxCentrada::Aviso);
}

bool frmNotaEncomenda::GravaNota()
{
    // Empty items 2 … 9 get their hyphens on screen first, so that Textos() below already carries
    // them. Item 1 stays as typed, and a box holding spaces is not empty here.
    for (int item = 2; item <= 9; ++item)
        if (Textos()[size_t(item - 1)].isEmpty())
            DefineTexto(item, NotaEncomenda::Tracos);
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // The key is built anew because m_nota serves as a baseline only if it was read under the
        // same work, supplier and order number.
        const EncomendaFornecimento::Chave chave{obra, numeroFornecedor(), NEncomenda};
        // Blank items are no change between users (they are stored as hyphens): compared with
        // the order as stored now, a blank read is its blank and a box left blank takes what
        // another user wrote there since.
        std::optional<EncomendaFornecimento::Nota> lida = m_nota && m_nota->chave == chave ? m_nota : std::nullopt;
        std::array<QString, 9> textos = Textos();
        if (const std::optional<EncomendaFornecimento::Nota> agora = EncomendaFornecimento::Le(base, chave);
            agora && (!lida || lida->id == agora->id)) {
            // The order is stored now although this window read none, so someone else saved it
            // meanwhile. With a baseline of empty texts, stored blanks match it, boxes left blank
            // take the stored text, and a typed item that meets another text is left for Grava to
            // judge.
            if (!lida) {
                lida = EncomendaFornecimento::Nota{chave, agora->id, {}, {}};
                lida->ne.fill(db::Value(QString()));
            }
            for (int item = 1; item <= 9; ++item) {
                NotaEncomenda::ConciliaBrancos(lida->ne[size_t(item - 1)], agora->ne[size_t(item - 1)], textos[size_t(item - 1)]);
                // Text taken over from another user goes into the box too, because Ok_Click prints
                // from the boxes.
                if (textos[size_t(item - 1)] != Textos()[size_t(item - 1)])
                    DefineTexto(item, textos[size_t(item - 1)]);
            }
        }
        const EncomendaFornecimento::Gravacao g = EncomendaFornecimento::Grava(base, chave, lida, textos, Relogio::Agora());
        if (!g.resultado.saved()) {
            // Each item named by the caption beside its box, as the user reads it.
            MensagemGravacao::Avisa(g.resultado, MensagemGravacao::CamposDasCaixas(ComumEncomenda::CaixasDosItens(*this)));
            // An order deleted meanwhile is not made again from this window: it writes nothing
            // more. Otherwise it shows the order as stored now.
            if (g.resultado.outcome == db::SaveResult::Outcome::Gone)
                close();
            else
                CarregaNota();
            return false;
        }
        // What was just stored becomes the baseline, so that a second Ok does not mistake this
        // save for another user's change.
        m_nota = g.nota;
        m_id = g.nota->id;
        m_referencia = EncomendaFornecimento::Referencia(*g.nota, NEncomenda);
        LabelReferencia->setText(m_referencia);
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    return true;
}

void frmNotaEncomenda::Ok_Click()
{
    if (m_soLeitura) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kNotaSoLeitura), MsgBoxCentrada::Aviso);
        return;
    }
    // A click that arrives while the notice is being sent does nothing; otherwise the order would
    // be saved, printed and mailed again.
    if (m_aEnviar)
        return;
    if (!GravaNota())
        return;
    // Read after GravaNota, which may have changed the boxes. As the checks follow the save, an
    // order that lacks something is stored but not printed.
    const std::array<QString, 9> textos = Textos();
    // The first gap found gives the message: the works, the supply, then a fifth text that still
    // contains "dd/mmm".
    QString falta;
    if (NotaEncomenda::SemTracos(textos[0]).trimmed().isEmpty())
        falta = Linguagens2::Traduz(9587);
    else if (NotaEncomenda::SemTracos(textos[1]).trimmed().isEmpty())
        falta = Linguagens2::Traduz(9588);
    else if (textos[4].contains(QStringLiteral("dd/mmm")))
        falta = Linguagens2::Traduz(9589);
    if (!falta.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(falta, MsgBoxCentrada::Ok);
        return;
    }

    // The cut below removes six characters, five of code and the bar, so it counts on codes of
    // exactly five characters.
    ImprimirNotaEncomenda::Encomenda e;
    // A name the supply editor shows behind its code ("00123|Name") prints without the code.
    e.dados.fornecedor = Fornecedor.contains(QLatin1Char('|')) ? Fornecedor.mid(6) : Fornecedor;
    e.dados.textos = textos;
    e.dados.eFornecedor = EFornecedor;
    e.referencia = m_referencia;
    e.fornecedor = numeroFornecedor();
    // Cleared so that a printout confirmed by an earlier Ok does not count for this one.
    m_impresso = false;
    bool desenhada = false;
    // The signal is looked up by name because not every target need have it; one without it leaves
    // m_impresso false. Doc outlives the click, and the unique connection keeps a second Ok from
    // connecting the slot twice.
    if (Doc) {
        // The printer target says when the order went out; the log and the notice wait for it.
        if (Doc->metaObject()->indexOfSignal("printed()") >= 0)
            connect(Doc.get(), SIGNAL(printed()), this, SLOT(Doc_Impresso()), Qt::UniqueConnection);
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            desenhada = ImprimirNotaEncomenda::Imprimir(this, *Doc, base, PastaControlo, e, {9, 7, false, contrato, true});
        } catch (const std::exception &erro) {
            BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
    }
    if (!desenhada)
        return;
    // Tested as soon as Imprimir returns, so printed() has to arrive during that call; a later one
    // would find the order already reported as not printed.
    if (!m_impresso) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kNotaNaoImpressa), MsgBoxCentrada::Aviso);
        return;
    }
    // Set before the log and the mail, whose failures do not take back an order that was printed.
    DialogoCancelado = false;
    registarLOG(LinhaRegisto());
    EnviaComunicacaoCompra();
}

void frmNotaEncomenda::EnviaComunicacaoCompra()
{
    if (ModoControlo)
        return;
    // The director's address is optional: if it cannot be read, the failure goes to the debug log
    // and the notice leaves without it.
    std::optional<QString> director;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        director = EncomendaFornecimento::EmailResponsavel(base, dirobra);
    } catch (const std::exception &erro) {
        qWarning() << "The site director's address could not be read:" << erro.what();
    }
    const std::optional<AvisoEncomenda::Conta> conta = AvisoEncomenda::LeConta(PastaControlo);
    if (!conta) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kNotaSemConfiguracao), MsgBoxCentrada::Aviso);
        return;
    }
    // Who is told depends on the kind of order, so the account may be complete and the list still
    // come out empty for one kind.
    const QString destinatarios = AvisoEncomenda::Destinatarios(EFornecedor, conta->compras, conta->seguranca);
    if (destinatarios.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kNotaSemDestinatarios), MsgBoxCentrada::Aviso);
        return;
    }
    AvisoEncomenda::Dados d;
    d.eFornecedor = EFornecedor;
    d.contrato = contrato;
    d.obra = obra;
    d.fornecedor = Fornecedor;
    d.numero = m_referencia;
    d.valorEstimado = valorestimadocompra;
    d.valorOrcamentado = valororcamentado;
    d.simboloMoeda = SimboloMoeda;
    d.ne = Textos();

    QString remetente = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Utilizador"), QString());
    if (remetente.isEmpty())
        remetente = FuncoesPublicas::UtilizadorActual();
    clsSendMail correio;
    // The handlers below write into these locals, so they may run no longer than this call;
    // correio is local too, and its connections end with it.
    QString falha;
    bool sucesso = false;
    connect(&correio, &clsSendMail::SendSuccesful, this, [&sucesso] { sucesso = true; });
    connect(&correio, &clsSendMail::SendFailed, this, [&falha](const QString &explicacao) { falha = explicacao; });
    correio.setSMTPHost(conta->smtp);
    correio.setSMTPPort(PortaSmtp);
    correio.setFrom(m_email);
    correio.setFromDisplayName(remetente);
    correio.setUseAuthentication(true);
    correio.setLoginSemCifraPara(conta->loginSemCifra);
    correio.setUsername(conta->utilizador);
    correio.setPassword(conta->password);
    // Has to be set before the copies, because Copias is given correio.Recipient() to work from.
    correio.setRecipient(destinatarios);
    correio.setCcRecipient(AvisoEncomenda::Copias(correio.Recipient(), m_email, director));
    correio.setSubject(AvisoEncomenda::Assunto(d));
    correio.setReplyToAddress(QString());
    correio.setMessage(AvisoEncomenda::Corpo(d));
    correio.setAsHTML(true);
    // The window stays open while the client waits on the server.
    m_aEnviar = true;
    const bool enviado = correio.Send();
    // Cleared before the message boxes below, so that the window can be closed or Ok pressed again
    // once the outcome is known.
    m_aEnviar = false;
    // Either the return value or the signal is enough for success. With neither, and no
    // explanation from SendFailed, the user is told that the time ran out.
    if (enviado || sucesso)
        MsgBoxCentrada::MostraMensagem(EFornecedor ? Linguagens2::Traduz(9590)
                                                   : Linguagens2::Traduz(9591),
                                       MsgBoxCentrada::Ok);
    else if (!falha.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9592) + falha, MsgBoxCentrada::Ok);
    else
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kNotaTempoEsgotado), MsgBoxCentrada::Aviso);
}

void frmNotaEncomenda::Doc_Impresso()
{
    // Ok_Click connects this slot by its name as text, so a rename would still compile but no
    // printout would be confirmed.
    m_impresso = true;
}

void frmNotaEncomenda::Cancelar_Click()
{
    // Goes through closeEvent, so this button and Esc obey the same checks as the title bar.
    close();
}

void frmNotaEncomenda::closeEvent(QCloseEvent *evento)
{
    // Send() is still running inside this window's own method, so the close is refused until it
    // returns.
    if (m_aEnviar) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kNotaAEnviar), MsgBoxCentrada::Aviso);
        evento->ignore();
        return;
    }
    // Unless the order came from a comparison map, closing reads as cancelled even after a
    // printout; for one from a map, the value that Ok_Click left stands.
    if (!VemDeMapaComparativo)
        DialogoCancelado = true;
    JanelaEncomenda::closeEvent(evento);
}
