/*
 * Keeps one fixed table that ties each process and indicator name to the procedure that computes
 * it. CatalogoIndicadores copies the names out of that table, and CalculaIndicador searches the
 * same table, so a listed name can be computed. CalculaIndicador first turns the quarter into a
 * period, then runs the matching row and reduces failures and empty results to
 * Resultado::Nenhum(). RegistaCarteira is separate: it hands ObrasCarteira a function that
 * computes the portfolio value for a day.
 */
#include "indicators/management/CatalogoIndicadores.h"

#include "common/Globais.h"
#include "common/ObrasCarteira.h"
#include "indicators/management/IndicadoresGestao.h"

#include <functional>

namespace FuncoesPublicas {

namespace {

using Procedimento = std::function<Resultado(Contexto &, const Periodo &, const QString &obra, const QString &utilizador)>;

// One row of the table: the names under which it is listed and the call behind them. The
// procedures share one signature, and each ignores the arguments it has no use for.
struct Linha
{
    EntradaCatalogo entrada;
    Procedimento procedimento;
};

const QString kOrc = QStringLiteral("Orçamentação");
const QString kProd = QStringLiteral("Produção");
const QString kRh = QStringLiteral("Recursos Humanos");
const QString kCompras = QStringLiteral("Compras e Subempreitadas");
// These two are passed as the work or the user to mean no restriction, so they must stay as the
// calculations expect them; they are not display texts.
const QString kTodas = QStringLiteral("todas");
const QString kTodos = QStringLiteral("todos");

using Obra = Resultado (*)(Contexto &, const QDate &, const QDate &, const QString &);

// A per-work indicator: the row's work, or every work.
Procedimento porObra(Obra f, bool todasAsObras)
{
    // The choice is fixed when the row is built. With todasAsObras set, the work given by the
    // caller is ignored, so the caller need not clear it.
    return [f, todasAsObras](Contexto &c, const Periodo &p, const QString &obra, const QString &) {
        return f(c, p.inicio, p.fim, todasAsObras ? kTodas : obra);
    };
}

// Built on the first call and then kept for the life of the program, so the reference returned
// stays valid. The order of the calls below is the order in which the catalogue lists the
// indicators.
const std::vector<Linha> &linhas()
{
    static const std::vector<Linha> l = [] {
        std::vector<Linha> v;
        // The names hold accented letters in UTF-8, hence fromUtf8. They are also the search keys
        // of CalculaIndicador, so changing one breaks callers that still use the old name.
        const auto junta = [&](const QString &processo, const char *indicador, Procedimento p) {
            v.push_back({{processo, QString::fromUtf8(indicador)}, std::move(p)});
        };
        // Adds two neighbouring rows over the same function, one for the chosen work and one for
        // all works.
        const auto obraETodas = [&](const char *indicador, const char *todas, Obra f) {
            junta(kProd, indicador, porObra(f, false));
            junta(kProd, todas, porObra(f, true));
        };
        junta(kOrc, "Obras Adjudicadas", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaObrasAdjudicadas(c, p.inicio, p.fim).resultado;
        });
        junta(kOrc, "Obras em Carteira", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaObrasCarteira(c, p.inicio, p.fim).resultado;
        });
        junta(kOrc, "Melhoria da Valia Técnica", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaMelhoriaValiaTecnica(c, p.inicio, p.fim);
        });
        junta(kOrc, "Exclusões", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaExclusoes(c, p.inicio, p.fim);
        });
        // This row and the next share one calculation and differ in its last argument: 1 for the
        // number of proposals, 2 for their value.
        junta(kOrc, "Nº de Propostas Apresentadas", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaPropostasApresentadas(c, p.inicio, p.fim, 1).resultado;
        });
        junta(kOrc, "Valor das Propostas Apresentadas", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaPropostasApresentadas(c, p.inicio, p.fim, 2).resultado;
        });
        junta(kProd, "Faturação Total da Empresa", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaFaturacao(c, p.inicio, p.fim);
        });
        // Only the end of the period is passed on, here and in the per-work row below, so its
        // start has no effect on these figures.
        junta(kProd, "Custo Industrial Total da Empresa", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaCustoIndustrial(c, p.fim);
        });
        junta(kProd, "Custo Industrial por obra", [](Contexto &c, const Periodo &p, const QString &obra, const QString &) {
            return CalculaCustoIndustrialObra(c, p.fim, obra).resultado;
        });
        junta(kProd, "Atraso ao Plano de Trabalhos (dias)", porObra(&CalculaAtrasoPlano, false));
        // This one name has no blank between the hyphen and "todas", unlike the others.
        junta(kProd, "Atraso ao Plano de Trabalhos -todas as obras (dias)", porObra(&CalculaAtrasoPlano, true));
        obraETodas("Classificação Qualidade", "Classificação Qualidade - todas as obras", &CalculaClassificacaoQualidade);
        obraETodas("Classificação Segurança e Ambiente", "Classificação Segurança e Ambiente - todas as obras",
                   &CalculaClassificacaoSeguranca);
        obraETodas("PPC médio no trimestre", "PPC médio no trimestre - todas as obras", &CalculaPpcMedio);
        obraETodas("% Classificação Objetivos no trimestre", "% Classificação Objetivos no trimestre - todas as obras",
                   &CalculaObjetivos);
        obraETodas("% Classificação Objetivos de Compras no trimestre",
                   "% Classificação Objetivos de Compras no trimestre - todas as obras", &CalculaObjetivosCompras);
        obraETodas("% Classificação Objetivos BAM e TM no trimestre",
                   "% Classificação Objetivos BAM e TM no trimestre - todas as obras", &CalculaObjetivosBamTm);
        obraETodas("% Sucesso de Planeamento no trimestre", "% Sucesso de Planeamento no trimestre - todas as obras",
                   &CalculaSucessoPlaneamento);
        junta(kProd, "Tempo de resposta a reclamações", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaTempoReclamacoes(c, p.fim);
        });
        junta(kRh, "Nº de Horas de Formação no trimestre", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaHorasFormacao(c, p.inicio, p.fim);
        });
        // The three VGN rows call one function with different limits: this one by work for all
        // users, the next by user for all works, and the third with neither limit.
        junta(kCompras, "VGN por obra no trimestre", [](Contexto &c, const Periodo &p, const QString &obra, const QString &) {
            return CalculaVgn(c, p.inicio, p.fim, obra, kTodos);
        });
        junta(kCompras, "VGN por utilizador no trimestre", [](Contexto &c, const Periodo &p, const QString &, const QString &u) {
            return CalculaVgn(c, p.inicio, p.fim, kTodas, u);
        });
        junta(kCompras, "VGN total no trimestre", [](Contexto &c, const Periodo &p, const QString &, const QString &) {
            return CalculaVgn(c, p.inicio, p.fim, kTodas, kTodos);
        });
        junta(kCompras, "Consultas e Compras atrasadas", [](Contexto &c, const Periodo &p, const QString &obra, const QString &) {
            return CalculaAtrasoCompras(c, p.inicio, p.fim, obra);
        });
        junta(kCompras, "Consultas e Compras atrasadas - todas as obras",
              [](Contexto &c, const Periodo &p, const QString &, const QString &) {
                  return CalculaAtrasoCompras(c, p.inicio, p.fim, kTodas);
              });
        return v;
    }();
    return l;
}

} // namespace

// Copied once from linhas() in the same order, without the procedures, so callers see names only.
const std::vector<EntradaCatalogo> &CatalogoIndicadores()
{
    static const std::vector<EntradaCatalogo> entradas = [] {
        std::vector<EntradaCatalogo> v;
        for (const auto &l : linhas())
            v.push_back(l.entrada);
        return v;
    }();
    return entradas;
}

Resultado CalculaIndicador(Contexto &c, const QString &processo, const QString &indicador, int trimestre, int ano,
                           const QString &obra, const QString &utilizador)
{
    // The period is settled before the name is looked up, so a quarter that yields no window gives
    // no result for any indicator.
    const auto periodo = JanelaTrimestre(trimestre, ano, c.Hoje());
    if (!periodo)
        return Resultado::Nenhum();
    // Both names must match apart from case, but blanks and hyphens count. The first match ends
    // the search, so a later row with the same pair of names would never run.
    for (const auto &l : linhas())
        if (l.entrada.processo.compare(processo, Qt::CaseInsensitive) == 0
            && l.entrada.indicador.compare(indicador, Qt::CaseInsensitive) == 0) {
            Resultado r;
            try {
                r = l.procedimento(c, *periodo, obra, utilizador);
            } catch (const std::exception &) {
                // A file that fails halfway through its rows gives no figure, never a partial one.
                c.Regista(MsgOperacaoFalhou);
                // Set again here because the failure is logged and then answered like an indicator
                // without data; the caller gets no exception derived from std::exception from the
                // procedure.
                r = Resultado::Nenhum();
            }
            // A result without text has nothing to show, so it is replaced even if the procedure
            // filled its other fields.
            if (r.texto.isEmpty())
                r = Resultado::Nenhum();
            return r;
        }
    return Resultado::Nenhum();
}

// Has to run before ObrasCarteira can use this calculation. The function it stores captures
// nothing, so it depends on no object that must be kept alive.
void RegistaCarteira()
{
    ObrasCarteira::DefineCalculo([](const QDate &dia) -> std::optional<double> {
        try {
            // A new context is made for each call, inside the try, so a failure to create it also
            // ends as an empty value.
            Contexto c = Contexto::DoPrograma();
            // The same day serves as start and end, which asks for the portfolio of that single
            // day instead of a quarter.
            return CalculaObrasCarteira(c, dia, dia).resultado.valor;
        } catch (const std::exception &) {
            return std::nullopt;
        }
    });
}

} // namespace FuncoesPublicas
