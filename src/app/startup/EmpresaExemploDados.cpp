#include "app/startup/EmpresaExemploDados.h"

#include "budget/quantities/FicheiroAutos.h"
#include "commercial/data/DadosEmpresa.h"
#include "commercial/data/EmissaoPagamentos.h"
#include "commercial/data/ImportacoesIniciais.h"
#include "commercial/data/RegistoDocumentos.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasDatas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ConclusaoFornecimento.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/UtilizadoresControlo.h"
#include "firm/BasesFirma.h"
#include "firm/PastaObra.h"
#include "guarantees/data/DadosGarantias.h"
#include "help/Canvas.h"
#include "hr/data/AjudasMes.h"
#include "hr/data/EntradaDias.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RotuloObra.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/objectives/MesObjectivos.h"
#include "planning/schedule/ExportacaoPlano.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"
#include "planning/sitetasks/ListaTarefas.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "platform/db/Database.h"
#include "platform/office/ProjectPlan.h"
#include "quality/data/DadosAcoes.h"
#include "quality/data/EsquemaQualidade.h"
#include "quality/data/Reclamacoes.h"
#include "quality/data/DadosTarefas.h"
#include "suppliers/data/FornecedoresPot.h"
#include "suppliers/data/ListaEspecialidades.h"
#include "reports/LinhasAutos.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/GravacaoOrcamento.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <iterator>
#include <map>

// File-local helpers carry the prefix "exemplo".
namespace EmpresaExemploDados {

namespace {

using EsquemaControloCustos::Base;

// The example work as its record and its documents name it.
const QString kCliente = QStringLiteral("Câmara Municipal de Vale Verde");
const QString kNomeObra = QStringLiteral("Edifício Exemplo");
// The work's site director, as the works register and the weekly plans name him.
const QString kDiretorObra = QStringLiteral("Rui Costa");
constexpr double kValorAdjudicacao = 185000;

struct ExemploFornecedor
{
    qint64 codigo;
    const char *nome;
    const char *grupo, *especialidade;
    double mensal; // a month's supplies to the example work, before VAT
};
constexpr ExemploFornecedor exemploFornecedores[] = {
    {101, "Betões do Vale, Lda.", "Materiais", "Betão pronto", 9800},
    {102, "Ferragens Silva & Filhos", "Materiais", "Aço e ferragens", 6350},
    {103, "Carpintarias Ribeiro", "Subempreitadas", "Cofragens", 4200},
};

// The months of documents and figures shown: the last four before this one, oldest first.
constexpr int kMeses = 4;

QDate exemploInicioObra()
{
    // A Monday about four months ago, so that the plan and its weeks fall on working days.
    const QDate dia = Relogio::Hoje().addMonths(-kMeses);
    return dia.addDays(1 - dia.dayOfWeek());
}

// The work's contract period in days, from its start.
constexpr int kPrazoObra = 300;

QDate exemploFimObra()
{
    return exemploInicioObra().addDays(kPrazoObra);
}

// The example work's chapters as its site plans them, each after the chapter it waits for:
// finish-to-start, or start-to-start some working days on where the trades overlap (the walls rise
// behind the frame, the pipes go in with it). The site itself and the last chapter run to the
// contract's end.
struct ExemploEtapa
{
    const char *capitulo;
    const char *depois; // the chapter it waits for; nullptr: the work's start
    int tipo;           // the plan file's link type: 1 finish-to-start, 3 start-to-start
    int atraso;         // working days
    int duracao;        // working days; 0: to the contract's end
};
constexpr ExemploEtapa exemploEtapas[] = {
    {"1", nullptr, 3, 0, 0},  {"2", "1", 3, 5, 15},      {"3.1", "2", 3, 10, 25},  {"3.2", "3.1", 1, 0, 65},
    {"4", "3.2", 3, 35, 60},  {"7.1", "3.2", 3, 20, 80}, {"5", "3.2", 1, 0, 25},   {"6.3", "4", 3, 25, 70},
    {"7.2", "7.1", 3, 35, 60}, {"6.1", "4", 1, 0, 50},   {"7.3", "7.1", 1, 0, 30}, {"6.2", "6.1", 3, 20, 40},
    {"8", "6.1", 1, 0, 0},
};

// A chapter's dates in the plan's way (the finish is SomaDiasUteis of the duration from the start)
// and the share of its quantities each of the two measurement reports holds.
struct ExemploDatasEtapa
{
    const ExemploEtapa *etapa = nullptr;
    QDate inicio, fim;
    qint64 duracao = 0;
    double auto1 = 0, auto2 = 0;
    int percentagem() const { return int(std::lround(100 * (auto1 + auto2))); }
};

// The working day k working days after a working day.
QDate exemploDiaUtil(QDate dia, int k)
{
    for (int i = 0; i < k;) {
        dia = dia.addDays(1);
        i += dia.dayOfWeek() <= 5 ? 1 : 0;
    }
    return dia;
}

// The longest duration from a start whose finish is not after fim.
qint64 exemploDuracaoAte(const QDate &inicio, const QDate &fim)
{
    qint64 n = 1;
    while (FuncoesPublicas::SomaDiasUteis(n + 1, inicio) <= fim)
        ++n;
    return n;
}

// Every chapter's dates, by chapter code: what is finished by today was measured whole, what is
// under way a little over half, what has not begun not at all.
std::map<QString, ExemploDatasEtapa> exemploCalendario()
{
    const QDate inicio = exemploInicioObra(), hoje = Relogio::Hoje();
    std::map<QString, ExemploDatasEtapa> datas;
    std::map<QString, std::pair<int, int>> dias; // first working day from the start, duration
    for (const ExemploEtapa &e : exemploEtapas) {
        int primeiro = 0;
        if (e.depois) {
            const auto &[antes, duracao] = dias.at(QString::fromLatin1(e.depois));
            primeiro = (e.tipo == 1 ? antes + duracao : antes) + e.atraso;
        }
        ExemploDatasEtapa d;
        d.etapa = &e;
        d.inicio = exemploDiaUtil(inicio, primeiro);
        d.duracao = e.duracao > 0 ? e.duracao : exemploDuracaoAte(d.inicio, exemploFimObra());
        d.fim = FuncoesPublicas::SomaDiasUteis(d.duracao, d.inicio);
        if (d.fim < hoje) {
            d.auto1 = 0.7;
            d.auto2 = 0.3;
        } else if (d.inicio <= hoje) {
            d.auto1 = 0.3;
            d.auto2 = 0.25;
        }
        dias[QString::fromLatin1(e.capitulo)] = {primeiro, int(d.duracao)};
        datas[QString::fromLatin1(e.capitulo)] = d;
    }
    return datas;
}

QDate exemploMes(int k) // 1 .. kMeses, the first day of each month, oldest first
{
    const QDate hoje = Relogio::Hoje();
    return QDate(hoje.year(), hoje.month(), 1).addMonths(k - kMeses - 1);
}

// Where the firm keeps its database nome: a file of the control folder or a schema on the server
// the firm is made on.
QString exemploBase(const QString &pastaControlo, const QString &nome)
{
    return BasesFirma::Base(pastaControlo, nome);
}

// Makes one file (or database on the server) whole when it is missing; one that fails is named
// and the others go on.
void exemploFicheiro(const QString &caminho, const std::function<void()> &cria, const std::function<void()> &preenche = {})
{
    try {
        if (db::Database::exists(caminho))
            return;
        cria();
        db::stepReached("example-made");
        if (preenche)
            preenche();
    } catch (const std::exception &erro) {
        qWarning() << "The example firm's file" << caminho << "could not be made:" << erro.what();
        if (!db::Database::isServerPath(caminho))
            QFile::remove(caminho);
    }
}

void exemploPreencheControlo(db::Database &base, const QString &obra, const QString &plano)
{
    // The tables a firm fills once from its outside program: the example has none, so they start
    // empty and their fills are recorded as done, as a firm that chose empty tables has them.
    for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas())
        if (l.tipo == EsquemaControloCustos::Tipo::Tabela && l.base == Base::Controlo
            && l.dono == EsquemaControloCustos::Dono::Declarada && !base.hasTable(l.tabela))
            base.createTable(EsquemaControloCustos::TabelaActual(l.tabela));
    for (const ImportacoesIniciais::Importacao &f : ImportacoesIniciais::Importacoes())
        ImportacoesIniciais::Regista(base, QString::fromLatin1(f.tabela), 0, Relogio::Hoje(), FuncoesPublicas::UtilizadorActual());
    base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO Obras (obra, NomeObra, Estado, donoobra, datainicio, prazo, prazoprorrogacao, "
                                "valoradjudicacao, valortrabalhosamais, ref, nobra, controleplaneamento, linkproject, "
                                "CustosIndiretos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {obra, kNomeObra, true, kDiretorObra, db::Value(QDateTime(exemploInicioObra(), QTime())), kPrazoObra, 0,
                  kValorAdjudicacao, 0, QStringLiteral("1"), 1, true, plano, QStringLiteral("10")});
    // The user running the program is the site director the tasks name, as the users' window
    // writes a person.
    const qint64 id = UtilizadoresControlo::Insere(base);
    std::vector<UtilizadoresControlo::Utilizador> director;
    for (const UtilizadoresControlo::Utilizador &u : UtilizadoresControlo::Lista(base))
        if (u.id == id)
            director.push_back(u);
    UtilizadoresControlo::GravaCampo(base, director, UtilizadoresControlo::Campo::Computador, FuncoesPublicas::UtilizadorActual());
    UtilizadoresControlo::GravaCampo(base, director, UtilizadoresControlo::Campo::Nome, kDiretorObra);
    // The firm's letterhead, its items filled in, and the rates of VAT its documents use.
    static const char *const dadosEmpresa[std::size(DadosEmpresa::ItensIniciais)] = {
        "Construções Exemplo, Lda.", "Rua das Obras, 10", "4700-000 Vale Verde", "Portugal", "500000000",
        "253 000 000", "geral@exemplo.pt", "50 000,00 €"};
    for (std::size_t i = 0; i < std::size(DadosEmpresa::ItensIniciais); ++i)
        base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO DadosEmpresa (nomedodado, valor) VALUES (?, ?)"),
                     {QString::fromLatin1(DadosEmpresa::ItensIniciais[i]), QString::fromUtf8(dadosEmpresa[i])});
    ImportacoesIniciais::Regista(base, QStringLiteral("DadosEmpresa"), std::size(DadosEmpresa::ItensIniciais), Relogio::Hoje(),
                      FuncoesPublicas::UtilizadorActual());
    for (const auto &[taxa, descricao] : {std::pair{6.0, "Taxa reduzida"}, std::pair{13.0, "Taxa intermédia"}, std::pair{23.0, "Taxa normal"}})
        base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO TaxasIVA (taxa, descricao) VALUES (?, ?)"), {taxa, QString::fromUtf8(descricao)});
    base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO Clientes (cliente, nomecliente, ativo) VALUES (?, ?, ?)"), {1, kCliente, true});
    // Each supplier's specialty, from the catalogue of specialties the supplier record picks from.
    if (!base.hasTable(QStringLiteral("Especialidades")))
        base.createTable(EsquemaControloCustos::TabelaActual(QStringLiteral("Especialidades")));
    for (const ExemploFornecedor &f : exemploFornecedores) {
        base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO Especialidades (Grupo, Especialidade) VALUES (?, ?)"),
                     {QString::fromUtf8(f.grupo), QString::fromUtf8(f.especialidade)});
        const db::Value especialidades = ListaEspecialidades::Acrescenta(db::Value(), base.lastInsertId());
        base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO Fornecedores (fornecedor, nomefornecedor, ativo, especialidades) VALUES (?, ?, ?, ?)"),
                     {f.codigo, QString::fromUtf8(f.nome), true, especialidades});
    }
    // A firm purchasing may consult for the work's windows, not registered yet, with the
    // specialty it was referred for, as its editor writes it.
    base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO Especialidades (Grupo, Especialidade) VALUES (?, ?)"),
                 {QStringLiteral("Subempreitadas"), QStringLiteral("Caixilharias")});
    const qint64 caixilharias = base.lastInsertId();
    using FornecedoresPot::Campo;
    const qint64 referenciado = FornecedoresPot::Cria(base, {{Campo::Nome, QStringLiteral("Alumínios do Norte, Lda.")},
                                                             {Campo::Localidade, QStringLiteral("Braga")},
                                                             {Campo::Nif, QStringLiteral("501234560")},
                                                             {Campo::Nome1, QStringLiteral("Paulo Martins")},
                                                             {Campo::Email1, QStringLiteral("comercial@aluminiosnorte.pt")},
                                                             {Campo::Telefone, QStringLiteral("253 100 200")}});
    FornecedoresPot::AcrescentaEspecialidade(base, referenciado, caixilharias, FuncoesPublicas::UtilizadorActual());

    // Each month the suppliers' invoices and one client invoice, a progress bill of the work, as
    // the document editor stores them.
    const auto documento = [&base, &obra](bool cliente, const char *tipo, qint64 parte, const QString &nome, const QString &descricao,
                                          const QDate &dia, double valor, double taxa) {
        const qint64 semIva = FuncoesPublicas::EmUnidades(valor, 2).value_or(0);
        const qint64 iva = FuncoesPublicas::EmUnidades(valor * taxa, 2).value_or(0);
        RegistoDocumentos::NovoDocumento d;
        d.cliente = cliente;
        d.tipo = QString::fromLatin1(tipo);
        d.parte = parte;
        d.nome = nome;
        d.referencia = QStringLiteral("%1 %2/%3").arg(d.tipo).arg(dia.month()).arg(dia.year());
        d.data = dia;
        d.dataPagamento = dia.addDays(60);
        d.semIvaCentimos = semIva;
        d.ivaCentimos = iva;
        d.totalCentimos = semIva + iva;
        d.linhas = {{obra, descricao, FuncoesPublicas::DeUnidades(semIva, 2), iva, semIva + iva}};
        RegistoDocumentos::Grava(base, d);
    };
    for (int k = 1; k <= kMeses; ++k) {
        const QDate dia = exemploMes(k).addDays(24);
        for (const ExemploFornecedor &f : exemploFornecedores)
            documento(false, "FF", f.codigo, QString::fromUtf8(f.nome), QString::fromUtf8(f.especialidade), dia, f.mensal * (0.8 + 0.1 * k),
                      0.23);
        documento(true, "FT", 1, kCliente, QStringLiteral("Auto de medição n.º %1").arg(k), dia, kValorAdjudicacao * 0.06 * k, 0.06);
    }
    // Each supplier's first invoice paid on its due date, as the payment window settles it.
    for (const ExemploFornecedor &f : exemploFornecedores) {
        std::vector<EmissaoPagamentos::Documento> abertos = EmissaoPagamentos::DocumentosEmAberto(base, f.codigo);
        if (abertos.empty())
            continue;
        EmissaoPagamentos::AlternaMarca(abertos.front());
        EmissaoPagamentos::Grava(base, f.codigo, QString::fromUtf8(f.nome), abertos.front().vencimento, abertos);
    }

    // A guarantee of good execution of the contract.
    DadosGarantias::InsereEntidade(base, QStringLiteral("Banco do Vale"));
    DadosGarantias::Edicao garantia;
    garantia.numero = QStringLiteral("GB-%1-01").arg(exemploInicioObra().year());
    garantia.entidade = QStringLiteral("Banco do Vale");
    garantia.data = exemploInicioObra();
    garantia.inicial = 0.05 * kValorAdjudicacao;
    garantia.atual = 0.05 * kValorAdjudicacao;
    DadosGarantias::GravaGarantia(base, 0, obra, DadosGarantias::Garantia{}, garantia, exemploInicioObra().year());
}

// The work's weekly plan: the week under review, the three before it with each task done or not
// and the reason of those that were not, and, from Wednesday on, the coming week the board opens
// on; each week with the look-ahead made that week.
void exemploPlanosSemanais(const QString &pastaControlo, const QString &obra)
{
    // Every row in one transaction: a first start writes the file once.
    db::Database base = BaseControlo::Abre(pastaControlo);
    db::Transaction transaccao(base);
    planosemanal::RegistoPlanoSemanal store(base, obra, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::Existentes);
    struct Tarefa
    {
        const char *descricao;
        const char *local;
        const char *equipa;
    };
    const Tarefa tarefas[] = {
        {"Betonagem da laje do piso 1", "Laje completa", "Equipa A"},
        {"Alvenarias exteriores", "Fachada norte", "Equipa B"},
        {"Tubagens de águas e esgotos", "Piso 0", "Subempreiteiro"},
        {"Cofragem dos pilares do piso 2", "Pilares P1 a P8", "Equipa A"},
    };
    const QDate hoje = Relogio::Hoje();
    const QDate segunda = planosemanal::segundaFeiraActual(hoje);
    // The review's week and the board's are one but from Wednesday to Friday, when the board
    // already plans the next.
    const int adiante = int(segunda.daysTo(planosemanal::segundaFeiraPlaneamento(hoje)) / 7);
    for (int semana = 3; semana >= -adiante; --semana) {
        const QDate dia = segunda.addDays(-7 * semana);
        qint64 ordem = 0;
        for (const Tarefa &t : tarefas) {
            ++ordem;
            // One task a week falls short, each week for another reason.
            const bool cumprida = ordem != qint64(semana);
            planosemanal::RegistoPlanoSemanal::Campos campos = {
                {QStringLiteral("descricao"), QString::fromUtf8(t.descricao)}, {QStringLiteral("local"), QString::fromUtf8(t.local)},
                {QStringLiteral("equipa"), QString::fromUtf8(t.equipa)},       {QStringLiteral("a1"), true},
                {QStringLiteral("a2"), true},                                   {QStringLiteral("a3"), true},
            };
            if (semana > 0)
                campos.push_back({QStringLiteral("ppc"), cumprida ? QStringLiteral("100%") : QStringLiteral("0%")});
            if (semana > 0 && !cumprida) {
                static const char *const razoes[] = {"Falta de materiais", "Condições atmosféricas", "Falta de mão de obra"};
                campos.push_back({QStringLiteral("ppcobs"), QString::fromUtf8(razoes[(semana - 1) % 3])});
            }
            store.escreveLinha(planosemanal::RegistoPlanoSemanal::Tabela::Plano, std::nullopt, dia, ordem, campos);
        }
        // The look-ahead made that week: what comes next, spread over the following weeks.
        static const char *const seguintes[] = {"Betonagem da laje do piso 2", "Cobertura e impermeabilização",
                                                "Caixilharias exteriores"};
        qint64 ordemA = 0;
        for (const char *descricao : seguintes) {
            ++ordemA;
            planosemanal::RegistoPlanoSemanal::Campos campos = {{QStringLiteral("descricao"), QString::fromUtf8(descricao)}};
            for (int k = int(ordemA); k <= int(ordemA) + 2; ++k)
                for (int t = 1; t <= 3; ++t)
                    campos.push_back({QStringLiteral("a%1%2").arg(k).arg(t), true});
            store.escreveLinha(planosemanal::RegistoPlanoSemanal::Tabela::Antevisao, std::nullopt, dia, ordemA, campos);
        }
    }
    transaccao.commit();
}

// The site's short task list as its director keeps it (one done, one late, one ahead), and this
// month's objectives with the result of each so far, as their windows write them.
void exemploTarefasObjectivos(const QString &pastaControlo, const QString &obra)
{
    db::Database base = BaseControlo::Abre(pastaControlo);
    const QDate hoje = Relogio::Hoje();
    const QString iniciais = ListaTarefas::IniciaisDoUtilizador(base, FuncoesPublicas::UtilizadorActual());
    struct Tarefa
    {
        const char *descricao;
        int criada, prazo; // days from today
        bool concluida;
    };
    const Tarefa tarefas[] = {
        {"Enviar ao dono de obra o auto de medição do mês", -20, -15, true},
        {"Pedir a aprovação das caixilharias ao dono de obra", -12, -4, false},
        {"Marcar o ensaio dos provetes de betão do piso 1", -3, 7, false},
    };
    for (const Tarefa &t : tarefas) {
        const qint64 id = ListaTarefas::Acrescenta(base, {obra, kDiretorObra, iniciais, hoje.addDays(t.criada)});
        ListaTarefas::GravaCampo(base, id, ListaTarefas::Campo::Descricao, QString::fromUtf8(t.descricao), iniciais);
        ListaTarefas::GravaCampo(base, id, ListaTarefas::Campo::Datalimite, db::Value(hoje.addDays(t.prazo)), iniciais);
        if (!t.concluida)
            continue;
        const ListaTarefas::Lista lista = ListaTarefas::Carrega(base, ListaTarefas::Seleccao::Obras({obra}), hoje);
        if (const ListaTarefas::Tarefa *lida = lista.tarefa(id))
            ListaTarefas::GravaEstado(base, *lida, {true, 1, hoje.addDays(t.prazo)}, iniciais);
    }

    objectivos::MesObjectivos mes(base, obra, QDate(hoje.year(), hoje.month(), 1));
    mes.garante();
    const char *const objectivosMes[][3] = {
        {"1", "Betonar a laje do piso 2", "100%"},
        {"2", "Concluir as alvenarias exteriores da fachada norte", "50%"},
        {"3", "Aprovar as caixilharias com o dono de obra", "0%"},
    };
    QStringList resultados;
    std::size_t k = 0;
    for (const objectivos::Linha &l : std::vector<objectivos::Linha>(mes.linhas())) {
        if (k == std::size(objectivosMes))
            break;
        for (int coluna = 1; coluna <= 3; ++coluna)
            mes.gravaCampo(l.id, coluna, QString::fromUtf8(objectivosMes[k][coluna - 1]));
        resultados << QString::fromUtf8(objectivosMes[k][2]);
        mes.gravaResultado(objectivos::MediaResultados(resultados));
        ++k;
    }
}

// The work's plan file, written from its budget's chapter plan as the plan's export writes it: its
// chapters on the dates, links and progress the site works to (exemploCalendario), each summary
// over its chapters.
void exemploPlano(const QString &orcamento, const QString &caminho)
{
    db::Database base = db::Database::open(orcamento, db::Database::Mode::ReadOnly);
    planning::CalendarioPlanoCapitulos plano = planning::CalendarioPlanoCapitulos::le(base, 0);
    plano.calcula();
    const planning::ModeloPlanoCapitulos modelo = planning::ModeloPlanoCapitulos::carrega(base, plano, planning::VistasPlano{});
    const std::map<QString, ExemploDatasEtapa> calendario = exemploCalendario();
    std::vector<planning::LinhaExportacao> linhas;
    std::vector<QString> capitulos;
    std::vector<bool> resumos;
    for (const planning::LinhaPlano &l : modelo.todas())
        if (l.tipo == planning::TipoLinhaPlano::Capitulo || l.tipo == planning::TipoLinhaPlano::SubTarefa) {
            const QString capitulo = l.tipo == planning::TipoLinhaPlano::Capitulo
                                         ? base.scalar(QStringLiteral("SELECT Art FROM Artigos WHERE ID = ?"), {l.id}).toText().trimmed()
                                         : QString();
            const auto etapa = calendario.find(capitulo);
            linhas.push_back({{l.id, l.tipo == planning::TipoLinhaPlano::SubTarefa},
                              l.nome,
                              etapa != calendario.end() ? etapa->second.inicio : QDate(),
                              etapa != calendario.end() ? etapa->second.fim : QDate(),
                              etapa != calendario.end() ? etapa->second.duracao : 0,
                              l.valor,
                              l.nivel});
            capitulos.push_back(capitulo);
            resumos.push_back(l.resumo);
        }
    office::ProjectPlan ficheiro;
    planning::exportaPlano(base, plano.tabelas(), linhas, exemploInicioObra(), ficheiro);
    const auto aHora = [&ficheiro](const QDate &dia, bool fim) {
        return dia.startOfDay().addSecs(8 * 3600).addSecs(fim ? 60 * ficheiro.minutesPerDay() : 0);
    };
    const QList<office::PlanTask> tarefas = ficheiro.tasks();
    std::map<QString, office::PlanTask> porCapitulo;
    for (qsizetype i = 0; i < tarefas.size() && i < qsizetype(capitulos.size()); ++i)
        if (!capitulos[std::size_t(i)].isEmpty())
            porCapitulo[capitulos[std::size_t(i)]] = tarefas[i];
    for (const auto &[capitulo, d] : calendario) {
        const auto t = porCapitulo.find(capitulo);
        if (t == porCapitulo.end())
            continue;
        office::PlanTask tarefa = t->second;
        tarefa.setFinish(aHora(d.fim, true));
        tarefa.setPercentComplete(d.percentagem());
        if (!d.etapa->depois)
            continue;
        const auto antes = porCapitulo.find(QString::fromLatin1(d.etapa->depois));
        if (antes == porCapitulo.end())
            continue;
        tarefa.setManual(false);
        tarefa.addLink(antes->second, d.etapa->tipo, qint64(d.etapa->atraso) * ficheiro.minutesPerDay() * 10);
    }
    // A summary spans its chapters; its progress is theirs, weighed by their values.
    for (qsizetype i = tarefas.size() - 1; i >= 0; --i) {
        if (i >= qsizetype(resumos.size()) || !resumos[std::size_t(i)])
            continue;
        office::PlanTask resumo = tarefas[i];
        QDate inicio, fim;
        double valor = 0, feito = 0;
        for (const office::PlanTask &filha : resumo.outlineChildren()) {
            if (!filha.start().isValid() || !filha.finish().isValid())
                continue;
            const QDate de = filha.start().date(), ate = filha.finish().date();
            inicio = !inicio.isValid() || de < inicio ? de : inicio;
            fim = !fim.isValid() || ate > fim ? ate : fim;
            valor += filha.cost(office::PlanField::TaskValue);
            feito += filha.cost(office::PlanField::TaskValue) * filha.percentComplete();
        }
        if (!inicio.isValid())
            continue;
        resumo.setStart(aHora(inicio, false));
        resumo.setDurationMinutes(exemploDuracaoAte(inicio, fim) * ficheiro.minutesPerDay());
        resumo.setFinish(aHora(fim, true));
        resumo.setPercentComplete(valor > 0 ? int(std::lround(feito / valor)) : 0);
    }
    ficheiro.setProjectStart(aHora(exemploInicioObra(), false));
    ficheiro.setProjectFinish(aHora(exemploFimObra(), true));
    // A few purchases of the site's purchase plan, each on the chapter it supplies: one awarded,
    // one consulted, one still to consult.
    struct Compra
    {
        const char *nome;
        const char *capitulo;
        bool consultado, adjudicado;
        long pam;
    };
    const Compra compras[] = {
        {"Betão pronto C25/30", "3.1", true, true, 3},
        {"Aço A500 NR em varão", "3.2", true, false, 1},
        {"Caixilharias de alumínio", "6.3", false, false, 0},
    };
    for (const Compra &c : compras) {
        const auto tarefa = porCapitulo.find(QString::fromLatin1(c.capitulo));
        if (tarefa == porCapitulo.end())
            continue;
        const office::PlanTask &t = tarefa->second;
        const qint64 recurso = ficheiro.addResource(QString::fromUtf8(c.nome), QStringLiteral("c"));
        ficheiro.addAssignment(t, recurso, 1);
        planocompras::EdicaoCompra edicao;
        edicao.nome = QString::fromUtf8(c.nome);
        edicao.consultado = c.consultado;
        edicao.adjudicado = c.adjudicado;
        edicao.pam = c.pam;
        edicao.semanasConsulta = 3;
        edicao.semanasAdjudicacao = 2;
        // A new purchase: what the editor reads of it is its name alone.
        planocompras::EdicaoCompra lida;
        lida.nome = edicao.nome;
        planocompras::GravaEdicao(ficheiro, recurso, lida, edicao, Relogio::Hoje().addDays(-14));
    }
    if (!ficheiro.saveAs(caminho))
        throw std::runtime_error("the plan could not be written");
}

void exemploAvaliacoes(const QString &caminho, const QString &obra)
{
    db::Database aval = db::Database::open(caminho);
    db::Transaction transaccao(aval);
    // Places in each criterion's list: 0 "Bom", 1 "Suficiente".
    const ConclusaoFornecimento::Escolhas escolhas[] = {
        {0, 0, 1, 0, 0},
        {1, 0, 1, 1, 0},
        {0, 1, 0, 0, 1},
    };
    int i = 0;
    for (const ExemploFornecedor &f : exemploFornecedores) {
        ConclusaoFornecimento::Grava(aval, std::nullopt, obra, f.codigo, escolhas[i], QString(), i == 1, false, exemploMes(2 + i % 2),
                                     FuncoesPublicas::UtilizadorActual());
        ++i;
    }
    transaccao.commit();
}

// The work's measurement file, beside the copy of its budget the reports are priced from, as the
// measurement commands make them from the work's budget; and two reports measured on it, each
// article's part as far as its chapter has come in the work's plan, as the report window writes a
// typed quantity.
void exemploAutos(const QString &orcamento, const QString &caminho)
{
    db::Database origem = db::Database::open(orcamento, db::Database::Mode::ReadOnly);
    BasesDeDados::CriarFicheiroAutos(caminho, origem);
    BasesDeDados::AdicionarDadosOrcamento(origem, caminho);
    origem.close();
    db::stepReached("example-made");
    db::Database autos = db::Database::open(caminho);
    const QString tabela = QStringLiteral("Artigos");
    db::Transaction transaccao(autos);
    const std::map<QString, ExemploDatasEtapa> calendario = exemploCalendario();
    for (const LinhaAuto &l : LinhasAutos::LeFicheiro(autos)) {
        if (l.bold || l.quantidade.isNull() || l.quantidade.toDouble() <= 0)
            continue;
        // An article's chapter is its number without the last part ("3.1" of "3.1.2").
        const QString art = l.art.trimmed();
        const auto etapa = calendario.find(art.left(std::max<qsizetype>(art.lastIndexOf(QLatin1Char('.')), 0)));
        if (etapa == calendario.end() || etapa->second.auto1 + etapa->second.auto2 <= 0)
            continue;
        const double q = l.quantidade.toDouble();
        LinhasAutos::GravaCampo(autos, tabela, l.id, QStringLiteral("Auto1"), BasesDeDados::QuantidadeQuatroCasas(q * etapa->second.auto1));
        LinhasAutos::GravaCampo(autos, tabela, l.id, QStringLiteral("Auto2"), BasesDeDados::QuantidadeQuatroCasas(q * etapa->second.auto2));
    }
    transaccao.commit();
}

// A year of tenders: one a month, most delivered, a few awarded, each as the tender editor saves
// it: a reference of five digits that begins with its year, the delivery in the editor's list, and
// an award in the backlog of its month and of every month since, as the editor offers them.
void exemploPropostas(const QString &pastaControlo)
{
    db::Database base = RegistoOrcamentos::Abre(pastaControlo);
    const QDate hoje = Relogio::Hoje();
    static const char *const obras[] = {"Escola básica de Vale Verde", "Pavilhão desportivo municipal", "Moradia em Monte Alto",
                                        "Reabilitação do mercado", "Centro de saúde de Ribeira", "Armazém industrial"};
    // The editor's list of deliveries: 0 delivered, 1 not delivered.
    const QString entregue = QStringLiteral("0"), naoEntregue = QStringLiteral("1");
    using C = RegistoOrcamentos::Campo;
    // The records first, in one transaction; each is then saved as the record window saves it.
    std::vector<qint64> ids;
    {
        db::Transaction transaccao(base);
        for (int k = 12; k >= 1; --k)
            ids.push_back(RegistoOrcamentos::AcrescentaNovo(base).id);
        transaccao.commit();
    }
    std::map<int, int> numeroNoAno;
    for (int k = 12; k >= 1; --k) {
        const qint64 id = ids[std::size_t(12 - k)];
        const QDate entrega = hoje.addMonths(-k).addDays(3);
        const double valor = 80000 + 25000 * (k % 5);
        const QString ref = QStringLiteral("%1%2").arg(entrega.year() % 100, 2, 10, QLatin1Char('0')).arg(++numeroNoAno[entrega.year()], 3, 10,
                                                                                                          QLatin1Char('0'));
        const QString obra = QString::fromUtf8(obras[k % 6]);
        // One tender of the year was left undelivered: it has no result.
        const bool entregou = k != 7;
        GravacaoOrcamento::Campos campos = {
            {C::ref, ref},
            {C::obra, obra},
            {C::donoobra, k % 2 ? kCliente : QStringLiteral("Particular")},
            {C::tipoconcurso, QStringLiteral("0")},
            {C::dataproposta, db::Value(entrega)},
            {C::horaentrega, QStringLiteral("10:00")},
            {C::valorproposta, QString::number(valor, 'f', 0)},
            {C::propostaentregue, entregou ? entregue : naoEntregue},
        };
        if (entregou)
            campos.push_back({C::resultado_nconcorrentes, QString::number(3 + k % 4)});
        GravacaoOrcamento::Carteira carteira;
        if (k % 4 == 0) {
            const QDate adjudicacao = entrega.addDays(30);
            campos.push_back({C::resultado_adjudicada, QStringLiteral("0")});
            campos.push_back({C::resultado_classificacao, QStringLiteral("1")});
            campos.push_back({C::resultado_dataadjudicacao, RegistoOrcamentos::EscreveData(adjudicacao)});
            const QString chave = ref + QStringLiteral(" - ") + obra;
            carteira.mesCopia = adjudicacao;
            carteira.adjudicacao = GravacaoOrcamento::Carteira::Acrescento{adjudicacao, chave, valor};
            carteira.inicioPresenca = ref + QStringLiteral(" - ");
            for (const QDate &mes : GravacaoOrcamento::MesesSeguintes(adjudicacao, hoje))
                carteira.seguintes.push_back({mes, chave, valor});
        }
        const std::optional<RegistoOrcamentos::Registo> lido = RegistoOrcamentos::Le(base, id);
        if (lido)
            GravacaoOrcamento::Grava(pastaControlo, *lido, campos, carteira);
    }
}

void exemploQualidade(const QString &pastaControlo, const QString &obra)
{
    using EsquemaQualidade::Ficheiro;
    using EsquemaQualidade::Vista;
    const QDate hoje = Relogio::Hoje();
    const auto caminho = [&pastaControlo](Ficheiro f) { return EsquemaQualidade::Caminho(f, pastaControlo); };

    exemploFicheiro(caminho(Ficheiro::Tarefas), [&] { EsquemaQualidade::CriaFicheiro(Ficheiro::Tarefas, caminho(Ficheiro::Tarefas)); },
                    [&] {
                        struct Tarefa
                        {
                            Vista vista;
                            const char *processo, *acao, *registo, *cadencia;
                        };
                        const Tarefa tarefas[] = {
                            {Vista::Sistema, "PR01", "Rever a lista de concursos em curso", "Registo de propostas", "Mensal"},
                            {Vista::Sistema, "PS02", "Avaliar os fornecedores das obras concluídas", "Avaliação de fornecedores",
                             "Trimestral"},
                            {Vista::Obras, "PR02", "Verificar os registos de inspeção e ensaio da obra", "Registo de inspeção",
                             "Mensal"},
                            {Vista::Obras, "PR02", "Atualizar o plano semanal e o PPC", "Plano semanal", "Semanal"},
                        };
                        for (const Tarefa &t : tarefas) {
                            DadosTarefas::Definicoes store(pastaControlo, t.vista);
                            DadosTarefas::Definicao d = DadosTarefas::Nova(t.vista);
                            d.processo = QString::fromLatin1(t.processo);
                            d.responsavel = QStringLiteral("Gestor da Qualidade");
                            d.nome = t.vista == Vista::Sistema ? kDiretorObra : QString();
                            d.acao = QString::fromUtf8(t.acao);
                            d.registo = QString::fromUtf8(t.registo);
                            d.arquivo = QStringLiteral("Dossier da obra");
                            d.cadencia = QString::fromUtf8(t.cadencia);
                            d.meses.fill(true);
                            store.Insere(d);
                        }
                    });
    exemploFicheiro(caminho(Ficheiro::TarefasUtil),
                    [&] { EsquemaQualidade::CriaFicheiro(Ficheiro::TarefasUtil, caminho(Ficheiro::TarefasUtil)); });

    for (const Ficheiro f : {Ficheiro::Acoes, Ficheiro::AcoesMelhoria})
        exemploFicheiro(caminho(f), [&] { EsquemaQualidade::CriaFicheiro(f, caminho(f)); },
                        [&] {
                            DadosAcoes::Acoes store(pastaControlo, f);
                            static const char *const descricoes[] = {"Betão com segregação no pilar P3",
                                                                     "Falta de guarda-corpos na laje do piso 1",
                                                                     "Entrega de aço fora do prazo",
                                                                     "Planear as betonagens com a central na véspera"};
                            for (int i = 0; i < 4; ++i) {
                                DadosAcoes::Acao a;
                                // Every action was raised before today, the latest some days ago.
                                a.idData = hoje.addDays(-55 + 15 * i);
                                a.idProcesso = QStringLiteral("PR02");
                                a.idArea = obra;
                                a.idDescricao = QString::fromUtf8(descricoes[i]);
                                a.idResponsavel = kDiretorObra;
                                a.acDescricao = QStringLiteral("Corrigir e registar no dossier da obra");
                                // The action plan holds corrective, preventive and improvement actions.
                                a.amTipo = f == Ficheiro::AcoesMelhoria || i == 3 ? QStringLiteral("AM")
                                                                                  : (i == 1 ? QStringLiteral("AP") : QStringLiteral("AC"));
                                a.amMelhoria = QStringLiteral("Formação da equipa");
                                if (i == 0)
                                    a.acData = hoje.addDays(-20);
                                store.Insere(a);
                            }
                        });

    exemploFicheiro(caminho(Ficheiro::Reclamacoes),
                    [&] { EsquemaQualidade::CriaFicheiro(Ficheiro::Reclamacoes, caminho(Ficheiro::Reclamacoes)); },
                    [&] {
                        db::Database f = Reclamacoes::Abre(pastaControlo);
                        const qint64 id = Reclamacoes::InsereObra(f, QStringLiteral("1"), obra, hoje.addDays(-25));
                        const std::optional<Reclamacoes::Reclamacao> antes = Reclamacoes::Le(f, id);
                        if (!antes)
                            return;
                        Reclamacoes::Reclamacao depois = *antes;
                        depois.reclamante = kCliente;
                        depois.descricao = QStringLiteral("Ruído da obra fora do horário acordado");
                        depois.responsavel = kDiretorObra;
                        Reclamacoes::Actualiza(f, *antes, depois);
                    });
}

// Two employees on the example work through the last month's pay period and this one's days so
// far (a pay period runs from the 26th to the 25th).
void exemploPessoal(const QString &caminho, const QString &obra)
{
    db::Database base = db::Database::open(caminho);
    db::Transaction transaccao(base);
    const QDate hoje = Relogio::Hoje();
    const QDate mes = EntradaDias::MesDoDia(hoje);
    const QDate inicio = mes.addMonths(-2).addDays(25);
    const QString rotulo = RotuloObra::Codifica(obra);
    for (const char *nome : {"António Pereira", "Joaquim Santos"}) {
        const qint64 id = AjudasMes::Insere(base, inicio);
        base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("UPDATE funcionarios SET nome = ?, dataadmissao = ?, datasaida = ? WHERE id = ?"),
                     {QString::fromUtf8(nome), db::Value(inicio.addYears(-3)), db::Value(), id});
        std::vector<EntradaDias::Dia> dias;
        for (QDate d = inicio; d < hoje; d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                dias.push_back({d, QStringLiteral("8"), rotulo, {}});
        EntradaDias::GravaDias(base, id, dias);
    }
    transaccao.commit();
}

// The firm's months: workers, indirect costs and the year's invoicing, and the goals of the year.
void exemploOutros(const QString &caminho)
{
    db::Database base = db::Database::open(caminho);
    db::Transaction transaccao(base);
    // The visits to the firm's website are the marketing figure of each month.
    for (int k = 1; k <= kMeses; ++k)
        base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO outros (data, ntrabalhadores, CustosIndiretos, faturacaoanual, marketing) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {db::Value(exemploMes(k)), 12 + k % 2, 4500.0, kValorAdjudicacao * 0.06 * k, QString::number(320 + 45 * k)});
    transaccao.commit();
}

// The firm's equipment, each piece classified every month with its date of manufacture, as the
// equipment list keeps them (dates written day first).
void exemploEquipamentos(const QString &caminho)
{
    db::Database base = db::Database::open(caminho);
    struct Equipamento
    {
        const char *tipo, *nome, *fabrico;
        int classe;
    };
    const Equipamento equipamentos[] = {
        {"Elevação", "Grua torre", "15/03/2016", 4},
        {"Betão", "Betoneira 350 l", "02/06/2019", 3},
        {"Demolição", "Martelo demolidor", "20/01/2021", 5},
    };
    db::Transaction transaccao(base);
    for (int k = 1; k <= kMeses; ++k)
        for (const Equipamento &e : equipamentos)
            base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO listaeq (data, Tipo, nome, datafb, Estado) VALUES (?, ?, ?, ?, ?)"),
                         {exemploMes(k).toString(QStringLiteral("dd/MM/yyyy")), QString::fromUtf8(e.tipo), QString::fromUtf8(e.nome),
                          QString::fromLatin1(e.fabrico), QString::number(e.classe)});
    transaccao.commit();
}

// The year's goals of a few indicator columns: the works' invoicing, the suppliers' mean
// classification and the purchases' negotiation gain; and the firm's empty canvas.
void exemploMetas(const QString &caminho)
{
    db::Database base = db::Database::open(caminho);
    struct Meta
    {
        const char *area;
        int coluna;
        double meta, minimo;
        int casas, ponderacao;
        const char *perspetiva, *tipo;
    };
    const Meta metas[] = {
        {"obras", 5, 600000, 450000, 0, 3, "Financeira", "Total do Ano"},
        {"fornecedores", 3, 3.5, 3.2, 1, 2, "Processos Internos", "Média"},
        {"fornecedores", 15, 5, 2, 1, 2, "Financeira", "Média"},
    };
    const int ano = Relogio::Hoje().year();
    db::Transaction transaccao(base);
    for (const Meta &m : metas)
        base.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("INSERT INTO metas (area, coluna, ano, meta, Minimo, casasdecimais, ponderacao, perspetivabsc, "
                                    "tipometa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(m.area), m.coluna, ano, m.meta, m.minimo, m.casas, m.ponderacao, QString::fromUtf8(m.perspetiva),
                      QString::fromUtf8(m.tipo)});
    base.createTable(Canvas::TabelaCanvas());
    transaccao.commit();
}

// The work's own documents, files of its folder: the plan, and the measurement reports with the
// budget they are measured on. Gives the plan as the site record stores it.
QString exemploDocumentosObra(const QString &pastaObra, const QString &codigoObra)
{
    const QString orcamento = QDir(pastaObra).filePath(PastaObra::NomeOrcamento);
    const QString plano = QDir(pastaObra).filePath(codigoObra + QStringLiteral(".xml"));
    // The plan is kept relative to the works folder, as the site record stores it.
    const QString ligacao = codigoObra + QLatin1Char('/') + QFileInfo(plano).fileName();
    if (QFileInfo::exists(orcamento)) {
        exemploFicheiro(plano, [&] { exemploPlano(orcamento, plano); });
        // The client's folder of the work holds its measurement reports and the budget they are
        // measured on.
        const QString pastaAutos = QDir(pastaObra).filePath(QStringLiteral("1.Cliente/9.Autos de Medição"));
        if (QDir().mkpath(pastaAutos)) {
            const QString orcamentoAutos = QDir(pastaAutos).filePath(QStringLiteral("Autos de medição.bvx"));
            exemploFicheiro(orcamentoAutos,
                            [&] { db::Database::open(orcamento, db::Database::Mode::ReadOnly).backupTo(orcamentoAutos); });
            const QString autos = QDir(pastaAutos).filePath(QStringLiteral("Autos de medição.aut"));
            exemploFicheiro(autos, [&] { exemploAutos(orcamentoAutos, autos); });
        }
    }

    return ligacao;
}

} // namespace

void CriaFicheiros(const QString &pastaControlo, const QString &pastaObra, const QString &codigoObra)
{
    const QString ligacao = exemploDocumentosObra(pastaObra, codigoObra);

    const QString controlo = exemploBase(pastaControlo, EsquemaControloCustos::NomeFicheiro(Base::Controlo));
    exemploFicheiro(controlo, [&] {
        BaseControlo::CriaBaseControlo(controlo, [&](db::Database &base) { exemploPreencheControlo(base, codigoObra, ligacao); });
        db::stepReached("example-made");
        exemploPlanosSemanais(pastaControlo, codigoObra);
        exemploTarefasObjectivos(pastaControlo, codigoObra);
    });

    const auto firma = [&pastaControlo](Base b) { return exemploBase(pastaControlo, EsquemaControloCustos::NomeFicheiro(b)); };
    exemploFicheiro(firma(Base::Avaliacao), [&] { EsquemaControloCustos::CriaFicheiroFirma(Base::Avaliacao, firma(Base::Avaliacao)); },
                    [&] { exemploAvaliacoes(firma(Base::Avaliacao), codigoObra); });
    exemploFicheiro(firma(Base::ObrasAdjudicadas), [&] { ObrasAdjudicadas::CriaFicheiro(firma(Base::ObrasAdjudicadas)); });
    exemploFicheiro(firma(Base::Orcamentos), [&] { RegistoOrcamentos::CriaFicheiro(firma(Base::Orcamentos)); },
                    [&] { exemploPropostas(pastaControlo); });
    exemploFicheiro(firma(Base::Metas), [&] { EsquemaControloCustos::CriaFicheiroFirma(Base::Metas, firma(Base::Metas)); },
                    [&] { exemploMetas(firma(Base::Metas)); });
    exemploFicheiro(firma(Base::ListaEq), [&] { EsquemaControloCustos::CriaFicheiroFirma(Base::ListaEq, firma(Base::ListaEq)); },
                    [&] { exemploEquipamentos(firma(Base::ListaEq)); });
    exemploFicheiro(firma(Base::Okr), [&] { EsquemaControloCustos::CriaFicheiroFirma(Base::Okr, firma(Base::Okr)); });
    exemploFicheiro(firma(Base::Outros), [&] { EsquemaControloCustos::CriaFicheiroFirma(Base::Outros, firma(Base::Outros)); },
                    [&] { exemploOutros(firma(Base::Outros)); });
    exemploQualidade(pastaControlo, codigoObra);
    // The personnel file a firm brings with it; the example brings its own, made from the same
    // description the register reads.
    const QString pessoal = exemploBase(pastaControlo, EsquemaRecursosHumanos::NomeFicheiro());
    exemploFicheiro(pessoal, [&] { EsquemaRecursosHumanos::CriaFicheiro(pessoal); }, [&] { exemploPessoal(pessoal, codigoObra); });
}

} // namespace EmpresaExemploDados
