// The map editor's outputs: the purchase lines to a workbook, one proposal's prices to the budget,
// the awarded proposal to a supply of the work with the supplier's price list, and the copy.

#include "purchasing/maps/frmMapaCompEmpresas.h"

#include "common/gravacao/FalhaLivro.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/fs/StoredPath.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/ImprimirMapaComparativo.h"
#include "purchasing/orders/ObraDoOrcamento.h"
#include "purchasing/maps/RegistoMapasComparativos.h"
#include "purchasing/maps/SaidasMapa.h"
#include "purchasing/maps/frmSeleccionarMC.h"
#include "storage/PropriedadesOrcamento.h"

#include <QAction>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ColunasMapa;

namespace {

// Text numbers for Linguagens2::Traduz. Some texts carry a placeholder that the code fills with
// arg(): 5862 takes the work's code, 5865 and 5866 the proposal's name, 5871 the length limit. A
// translation has to keep the placeholder, or the value is left out of the message.
constexpr int kSaidasSemMarcador = 5860;
constexpr int kSaidasEscolhaObra = 5861;
constexpr int kSaidasObraNaoRegistada = 5862;
constexpr int kSaidasSoNoOrcamento = 5863;
constexpr int kSaidasEscolhaProposta = 5864;
constexpr int kSaidasVaiExportar = 5865;
constexpr int kSaidasJaExportada = 5866;
constexpr int kSaidasSubstituidos = 5867;
constexpr int kSaidasExportados = 5868;
constexpr int kSaidasLinhasIgnoradas = 5869;
constexpr int kSaidasPerguntaCopia = 5870;
constexpr int kSaidasCategoriaLonga = 5871;
constexpr int kSaidasDesejaContinuar = 615;
constexpr int kSaidasBloqueado = 506;
constexpr int kSaidasSemAutorizacao = 5135;
constexpr int kSaidasFiltroExcel = 5357;
constexpr int kSaidasLivroNaoGravado = 5359;
constexpr int kSaidasFicheiroExiste = 5538;
constexpr int kSaidasNomeLongo = 5816;
constexpr int kSaidasSufixoInvalido = 5818;
constexpr int kSaidasMarcadorFalhou = 5819;
constexpr int kSaidasSemAdjudicada = 5886;
constexpr int kSaidasSemControlo = 5129;
constexpr int kSaidasObra = 3025;
constexpr int kSaidasLocalObra = 3026;
constexpr int kSaidasDonoObra = 3027;
constexpr int kSaidasData = 4084;

// The works cost control's supply editor, which issues the order.
const QString kSaidasFornecimento = QStringLiteral("frmControleForn");

QString saidasTituloLista(const QString &mapa)
{
    return Linguagens2::Traduz(13715).arg(mapa);
}

// Several markers in one folder: the user says which work the budget is of.
std::optional<QString> saidasEscolheObra(const QStringList &codigos)
{
    QDialog caixa;
    caixa.setObjectName(QStringLiteral("EscolhaObra"));
    caixa.setWindowTitle(Linguagens2::Traduz(kSaidasEscolhaObra));
    auto *lista = new QListWidget(&caixa);
    lista->setObjectName(QStringLiteral("Lista"));
    lista->addItems(codigos);
    // The first code starts selected, so accepting at once returns it. An empty list has no
    // current item and ends as nullopt below, like a cancelled dialog.
    lista->setCurrentRow(0);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &caixa);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &caixa, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &caixa, &QDialog::reject);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &caixa, &QDialog::accept);
    auto *disposicao = new QVBoxLayout(&caixa);
    disposicao->addWidget(new QLabel(Linguagens2::Traduz(kSaidasEscolhaObra), &caixa));
    disposicao->addWidget(lista);
    disposicao->addWidget(botoes);
    if (ui::dialogHost().runModal(caixa) != QDialog::Accepted || !lista->currentItem())
        return std::nullopt;
    return lista->currentItem()->text();
}

} // namespace

// Call this once per window. Each connect adds a further connection, so a second call would make
// one click run the same output twice.
void frmMapaCompEmpresas::LigaSaidas()
{
    for (QAction *a : {mnuexportar, mnuExportarLpu, mnuCriarCopia}) {
        a->setEnabled(true);
        a->setToolTip(QString());
    }
    connect(mnuexportar, &QAction::triggered, this, [this] { mnuexportar_Click(); });
    connect(mnuExportarLpu, &QAction::triggered, this, [this] { mnuExportarLpu_Click(); });
    connect(mnuCriarCopia, &QAction::triggered, this, [this] { mnuCriarCopia_Click(); });
    // The click is connected even while the button is disabled. NotaEncomenda_Click tests the
    // registration again before it creates the supply editor.
    connect(NotaEncomenda, &QPushButton::clicked, this, [this] { NotaEncomenda_Click(); });
    // The order is issued from the supply editor: until it is part of the program the button
    // stays disabled with its "not available" tip.
    if (WindowRegistry::isRegistered(kSaidasFornecimento)) {
        NotaEncomenda->setEnabled(true);
        NotaEncomenda->setToolTip(Linguagens2::Traduz(13716));
    }
}

// The right is stored as text and read as a number: "1" grants the order, while "0", the default
// passed for a missing entry, refuses it. Text that yields no number also counts as no right, as
// does a failed read, which is reported here before the caller shows its own refusal.
bool frmMapaCompEmpresas::DireitoEncomendaActual()
{
    QString direito;
    try {
        direito = FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"),
                                                  QStringLiteral("Obras-acesso"), QStringLiteral("0"));
    } catch (const std::exception &erro) {
        // Rights that cannot be read (a server that turned the login away) are said; the order
        // stays out of reach.
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Aviso);
        return false;
    }
    const std::optional<double> valor = FuncoesPublicas::LeNumero(direito.trimmed());
    return valor && *valor != 0;
}

// ---- Workbook ------------------------------------------------------------------------------

void frmMapaCompEmpresas::mnuexportar_Click()
{
    ExportaParaExcel();
}

void frmMapaCompEmpresas::ExportaParaExcel()
{
    // The guard that opens this file's menu and button outputs: until the map is loaded and its
    // tables are there, the command ends without a message.
    if (!m_carregada || !m_tabelas)
        return;
    // The dialog opens in the budget's folder. With no budget path it gets an empty folder instead
    // of one derived from an empty file name.
    const QString pasta = CaminhoOrcamento.isEmpty() ? QString() : QFileInfo(fs::localPath(CaminhoOrcamento)).absolutePath();
    const std::optional<QString> escolhido = ui::dialogHost().saveFile(
        Linguagens2::Traduz(13717), pasta, Linguagens2::Traduz(kSaidasFiltroExcel));
    if (!escolhido || escolhido->trimmed().isEmpty())
        return;
    // The workbook is written to the path CaminhoLivro returns, not to the text chosen in the
    // dialog. The question about an existing file must therefore be asked about this path, after
    // the conversion.
    const QString caminho = SaidasMapa::CaminhoLivro(*escolhido);
    if (QFileInfo::exists(caminho)
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasFicheiroExiste) + QStringLiteral("\n") + caminho, MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        SaidasMapa::LivroMapa(m_modelo).save(caminho);
    } catch (const office::WorkbookError &e) {
        // The workbook is written beside the target and put in its place whole: nothing half-written stays.
        MsgBoxCentrada::MostraMensagem(FalhaLivro::TextoGravacao(kSaidasLivroNaoGravado, caminho, e), MsgBoxCentrada::Aviso);
    }
}

// ---- Prices to the budget ------------------------------------------------------------------

void frmMapaCompEmpresas::mnuExportarLpu_Click()
{
    if (!m_carregada || !m_tabelas)
        return;
    // The command belongs to the budget phase, whatever reached it.
    if (Tag() == QLatin1String(TagGestaoObras)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasSoNoOrcamento), MsgBoxCentrada::Ok);
        return;
    }
    // The grid's current column chooses the proposal, so the user has to stand on one of its
    // columns first. PropostaDaColuna turns the column into an index, which is checked against
    // both ends of the proposal list before anything is read with it.
    const int coluna = MSFG->Col();
    const int k = PropostaDaColuna(coluna);
    // Column 19, the first proposal's observation, is refused; a later proposal's observation
    // column exports that proposal.
    if (coluna <= colObsProposta(0) || k < 0 || std::size_t(k) >= m_modelo.propostas().size()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasEscolhaProposta), MsgBoxCentrada::Ok);
        return;
    }
    if (OrcamentoBloqueado) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasBloqueado), MsgBoxCentrada::Aviso);
        return;
    }
    // Two names are in use from here on. The company from the model identifies the proposal in the
    // export, while the heading shown in the grid names it in the category and in the question. An
    // empty heading falls back to the company.
    const QString empresa = m_modelo.propostas()[std::size_t(k)].empresa;
    QString proposta = MSFG2->TextMatrix(LinhaGruposCabecalho, colPrecoProposta(k));
    if (proposta.isEmpty())
        proposta = empresa;
    const QString categoria = SaidasMapa::NomeCategoria(windowTitle(), proposta);
    // A category name that is too long is refused rather than cut, since a shortened name could
    // coincide with another proposal's category. A name of exactly ComprimentoCategoria characters
    // still passes.
    if (categoria.size() > SaidasMapa::ComprimentoCategoria) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasCategoriaLonga).arg(SaidasMapa::ComprimentoCategoria), MsgBoxCentrada::Aviso);
        return;
    }
    // The category is looked up before the question is put, because its presence decides whether
    // the user reads that the proposal will be exported or that it already was. Nothing has been
    // written at this point, so answering anything but yes leaves the budget as it was.
    bool exportada = false;
    try {
        exportada = SaidasMapa::ProcuraCategoria(DbOrcamento, categoria).has_value();
    } catch (const std::exception &e) {
        Falhou(e);
        return;
    }
    const QString pergunta = Linguagens2::Traduz(exportada ? kSaidasJaExportada : kSaidasVaiExportar).arg(proposta)
                             + QStringLiteral("\n") + Linguagens2::Traduz(kSaidasSubstituidos) + QStringLiteral("\n")
                             + Linguagens2::Traduz(kSaidasDesejaContinuar);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    SaidasMapa::ResultadoPrecos r;
    try {
        // DivisorMoeda goes along because the proposals are held in the display currency. A
        // failure ends the command here, before the refresh and the success message.
        r = SaidasMapa::ExportaPrecosProposta(DbOrcamento, m_modelo.mapa(), empresa, categoria, DivisorMoeda);
    } catch (const std::exception &e) {
        Falhou(e);
        return;
    }
    // The articles window is told to update only after the export has succeeded, so that it does
    // not go on showing the earlier prices.
    ChamaOperacao(WindowRegistry::find(QStringLiteral("frmArtigos")), "Actualizar");
    QString mensagem = Linguagens2::Traduz(kSaidasExportados);
    // Additional lines do not make the export fail. The result only flags them, and the closing
    // message gains a second line about them.
    if (r.linhasAdicionais)
        mensagem += QStringLiteral("\n") + Linguagens2::Traduz(kSaidasLinhasIgnoradas);
    MsgBoxCentrada::MostraMensagem(mensagem, MsgBoxCentrada::Ok);
}

// ---- Supply, order and the supplier's price list -------------------------------------------

std::optional<QString> frmMapaCompEmpresas::LeDadosObra()
{
    // Procura gets the chooser above as a callback for a budget with several markers. Every
    // unsuccessful result is dealt with in this switch, so the caller simply stops on nullopt. The
    // work's name and owner are stored only when the work is found; otherwise both members keep
    // the values of an earlier search.
    const ObraDoOrcamento::Obra obra = ObraDoOrcamento::Procura(CaminhoOrcamento, BaseControlo::CaminhoFicheiro(PastaControlo), &saidasEscolheObra);
    using R = ObraDoOrcamento::Obra::Resultado;
    switch (obra.resultado) {
    case R::Encontrada:
        m_nomeObra = obra.nome;
        m_donoObra = obra.dono;
        return obra.codigo;
    case R::SemMarcador:
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasSemMarcador), MsgBoxCentrada::Ok);
        break;
    // The user closed the choice, so there is nothing to tell.
    case R::Cancelada:
        break;
    case R::NaoRegistada:
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasObraNaoRegistada).arg(obra.codigo), MsgBoxCentrada::Aviso);
        break;
    case R::SemBase:
        qWarning() << "frmMapaCompEmpresas: the cost-control database could not be read:" << obra.erro;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasSemControlo) + QStringLiteral("\n") + obra.erro, MsgBoxCentrada::Aviso);
        break;
    }
    return std::nullopt;
}

void frmMapaCompEmpresas::NotaEncomenda_Click()
{
    if (!m_carregada || !m_tabelas)
        return;
    // The conditions run from what the window already knows to what needs the database or the
    // user: an awarded company, the right to order, a registered supply editor, then the work. The
    // editor window is created only when all of them hold.
    if (empresaadjudicadanome().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasSemAdjudicada), MsgBoxCentrada::Ok);
        return;
    }
    if (!DireitoEncomendaActual()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasSemAutorizacao), MsgBoxCentrada::Aviso);
        return;
    }
    if (!WindowRegistry::isRegistered(kSaidasFornecimento)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // This has to come before the list of members below, since it fills m_nomeObra and m_donoObra,
    // which that list copies.
    const std::optional<QString> obra = LeDadosObra();
    if (!obra)
        return;
    // A QPointer turns null when its window is destroyed. The modal run can end with the window
    // already gone, which is why the pointer is tested again before each use after it.
    QPointer<ChildWindow> fornecimento = WindowRegistry::create(kSaidasFornecimento);
    if (!fornecimento)
        return;
    // The supply goes ahead for this work: it becomes the current one.
    ObraActual = *obra;
    // The values travel as properties matched by name. Qt accepts an unknown name without an error
    // and stores it as a dynamic property, so a misspelt entry would be lost unnoticed. The two
    // amounts go as text with two decimals, not as numbers.
    const std::pair<const char *, QVariant> membros[] = {
        {"VemDeMapaComparativo", true},
        {"obra", *obra},
        {"NomeObra", m_nomeObra},
        {"dirobra", m_donoObra},
        {"NovoFornecimento", true},
        {"FORNECIMENTO", EsteMapa},
        {"ValorOrcamentado", FuncoesPublicas::FormataNumero(m_modelo.ValorOrcamentadoMapa(), 2)},
        {"ValorAdjudicado", FuncoesPublicas::FormataNumero(m_modelo.ValorAdjudicadoMapa(), 2)}};
    // The members are set before the modal run, so the editor already holds them when the user
    // starts working in it.
    for (const auto &[membro, valor] : membros)
        fornecimento->setProperty(membro, valor);
    ui::dialogHost().runModal(*fornecimento);
    // The supply editor says whether the order was issued; closing it without one ends here.
    const bool emitida = fornecimento && fornecimento->property("NotaEmitida").toBool();
    // The issued flag was read above, while the window still existed. deleteLater postpones the
    // destruction to the event loop, so events still under way for the window do not meet a
    // deleted object.
    if (fornecimento) {
        fornecimento->close();
        fornecimento->deleteLater();
    }
    if (!emitida)
        return;
    // The price list is offered only after an issued order. Its result is not looked at, because
    // the order stands whether or not the list is printed.
    if (MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(13718), MsgBoxCentrada::SimNao)
        == MsgBoxCentrada::Sim)
        ImprimeListaFornecedor();
}

bool frmMapaCompEmpresas::ImprimeListaFornecedor()
{
    // The target is kept in DOCSW rather than in a local variable, so it is not tied to the end of
    // this call. The overload below does the work for whatever surface it is given.
    DOCSW = print::createTarget(print::TargetPreview);
    if (!DOCSW) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return false;
    }
    return ImprimeListaFornecedor(*DOCSW);
}

bool frmMapaCompEmpresas::ImprimeListaFornecedor(print::PrintSurface &superficie)
{
    // If the read below fails, these fields stay at their defaults and the header shows its labels
    // without values.
    PropriedadesOrcamento::DadosObra dados;
    try {
        dados = PropriedadesOrcamento::LeDadosObra(DbOrcamento);
    } catch (const std::exception &e) {
        // A header without the works data is still a price list.
        qWarning() << "frmMapaCompEmpresas: the budget's properties could not be read:" << e.what();
    }
    ImprimirMapaComparativo::Opcoes o;
    // A list with prices needs an awarded company: ImprimeMapa refuses to print one without it.
    o.comPrecos = true;
    o.logotipo = LogotipoVisivel;
    o.caminhoLogotipo = CaminhoLogotipo;
    // "1" centres the logo and "2" puts it on the right. Any other stored text leaves the position
    // that Opcoes starts with.
    const QString posicao = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("posicaologo"),
                                                 QStringLiteral("0"));
    if (posicao == QLatin1String("1"))
        o.posicaoLogotipo = ImprimirMapaComparativo::PosicaoLogotipo::Centro;
    else if (posicao == QLatin1String("2"))
        o.posicaoLogotipo = ImprimirMapaComparativo::PosicaoLogotipo::Direita;
    // The order of the entries is fixed by ImprimeCabecalho: entry 0 is printed only when there is
    // no logo, entries 1 to 4 take a line each, and entries 5 and 6 share one line. Entry 1 is
    // left empty here on purpose of position, so that the following ones keep their places.
    o.cabecalho = {NomeEmpresaImpressao,
                   QString(),
                   Linguagens2::Traduz(kSaidasObra) + dados.obra,
                   Linguagens2::Traduz(kSaidasLocalObra) + dados.local,
                   Linguagens2::Traduz(kSaidasDonoObra) + dados.dono,
                   QStringLiteral("Ref: ") + dados.referencia,
                   Linguagens2::Traduz(kSaidasData) + Linguagens2::FormataData(Relogio::Hoje(), QStringLiteral("dd/MMM/yyyy"))};
    o.nomeMapa = EsteMapa;
    o.tituloJanela = saidasTituloLista(EsteMapa);
    o.empresaAdjudicada = empresaadjudicadanome();
    o.dono = this;
    o.tamanhoLetra = TamanhoLetraImpressao;
    return ImprimirMapaComparativo::ImprimeMapa(superficie, ImprimirMapaComparativo::LinhasDoModelo(m_modelo), o,
                                                &frmSeleccionarMC::Escolhe);
}

// ---- Copy ----------------------------------------------------------------------------------

void frmMapaCompEmpresas::mnuCriarCopia_Click()
{
    if (!m_carregada || !m_tabelas)
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasPerguntaCopia), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    if (OrcamentoBloqueado) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasBloqueado), MsgBoxCentrada::Aviso);
        return;
    }
    // A cancelled request and an empty suffix both end the command without a message.
    const std::optional<QString> sufixo = MsgBoxCentrada::PedeTextoOuCancela(
        Linguagens2::Traduz(13719),
        Linguagens2::Traduz(13720));
    if (!sufixo || sufixo->isEmpty())
        return;
    // The 1 allows for one character besides the two texts: a map name of 30 characters with a
    // suffix of 5 needs 36.
    if (EsteMapa.size() + 1 + sufixo->size() > RegistoMapasComparativos::ComprimentoNome) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasNomeLongo), MsgBoxCentrada::Informacao);
        return;
    }
    if (!RegistoMapasComparativos::SufixoValido(*sufixo)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasSufixoInvalido), MsgBoxCentrada::Informacao);
        return;
    }
    // The marker the program started from stands for one map of one budget.
    const bool doMarcador = MapaComparativoInicial != 0 && !OrcamentoMapaComparativo.isEmpty()
                            && QFileInfo(DbOrcamento.path()) == QFileInfo(OrcamentoMapaComparativo);
    RegistoMapasComparativos::ResultadoCopia r;
    try {
        // The group is read from the database at the time of copying. A null result is passed on
        // as nullopt, so that it is not mistaken for a group numbered 0.
        const db::Value grupo =
            DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM MapasComparativos WHERE ID = ?"), {db::Value(MapaComparativoID)});
        // The marker's file and map go along only when the open budget is the one the marker
        // names. For any other budget an empty path and 0 are passed instead.
        r = RegistoMapasComparativos::CopiarMapaComparativo(
            DbOrcamento, MapaComparativoID, grupo.isNull() ? std::nullopt : std::optional<qint64>(grupo.toLong()), EsteMapa, *sufixo,
            doMarcador ? FicheiroMapaComparativo : QString(), doMarcador ? MapaComparativoInicial : 0);
    } catch (const std::exception &e) {
        Falhou(e);
        return;
    }
    // There may be several of these list windows open, and each one is refreshed to show the new
    // map.
    for (ChildWindow *registo : WindowRegistry::loaded(QStringLiteral("frmMapasComparativos")))
        ChamaOperacao(registo, "Actualizar");
    // A marker that could not be handled does not undo the copy: the user is informed and the
    // command carries on.
    if (r.marcadorFalhou)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaidasMarcadorFalhou), MsgBoxCentrada::Informacao);
    // Reached only after a successful copy. Every earlier return leaves the editor open with its
    // map.
    GuardaTamanhoEFecha();
}
