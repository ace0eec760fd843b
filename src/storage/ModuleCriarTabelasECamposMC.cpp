#include "storage/ModuleCriarTabelasECamposMC.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MensagensUtilizador.h"
#include "storage/EsquemaFicheiros.h"

#include <QDebug>

namespace ModuleCriarTabelasECamposMC {

namespace {

using EsquemaFicheiros::CampoMapa;
using EsquemaFicheiros::IndiceMapa;
using EsquemaFicheiros::TabelaMapa;

enum class ObjectoVerificado { Tabela, Campo, Indice };

struct PassoVerificacao
{
    ObjectoVerificado tipo;
    const char *tabela;
    const char *objecto; // the field or index; the table itself for a table
    std::vector<const char *> criadores;
};

// Each step tests one object and, when it is missing, runs its creators; a creator adds all its
// fields together, so one field stands for the group. Index steps make the composite the table's
// definition gives under that name.
const std::vector<PassoVerificacao> &passosVerificacao()
{
    using T = ObjectoVerificado;
    static const std::vector<PassoVerificacao> passos = {
        {T::Tabela, "LinhasAdicionaisMapaComparativo", nullptr, {"CriarTabelaLinhasAdicionais"}},
        {T::Tabela, "PrecosLinhasAdicionais", nullptr, {"CriarTabelaPrecosLinhasAdicionais"}},
        {T::Tabela, "AssociacaoAMapasComparativos", nullptr, {"CriarTabelaAssociacao"}},
        {T::Tabela, "ControleConsultasObra", nullptr, {"CriarTabelaControleConsultasObra"}},
        {T::Tabela, "Faturas", nullptr, {"CriarTabelaFaturas", "CriarTabelaReceitasEMO", "CriarTabelaFaturasReceitasEMO"}},
        {T::Campo, "MapasComparativos", "Concluido", {"CriarCampoConcluido"}},
        {T::Campo, "MapasComparativos", "Arquivado", {"CriarCampoArquivado"}},
        {T::Campo, "MapasComparativos", "fornecedor", {"CriarCamposNotaEncomenda"}},
        {T::Campo, "EmpresasMapaComparativo", "Adjudicada", {"CriarCampoAdjudicada"}},
        {T::Campo, "MapasComparativos", "compraplaneada", {"CriarCampoCompraPlaneada"}},
        {T::Campo, "ArtigosMapaComparativo", "QuantidadeCompra", {"CriarCampoQuantidadeCompraArtigos"}},
        {T::Campo, "LinhasAdicionaisMapaComparativo", "QuantidadeCompra", {"CriarCampoQuantidadeCompraLinhas"}},
        {T::Campo, "ArtigosMapaComparativo", "DescricaoCompra", {"CriarCamposCompraArtigos"}},
        {T::Campo, "LinhasAdicionaisMapaComparativo", "DescricaoCompra", {"CriarCamposCompraLinhas"}},
        {T::Campo, "ArtigosMapaComparativo", "MapaUnidoID", {"CriarCamposMapaUnido"}},
        {T::Campo, "ArtigosMapaComparativo", "ordem", {"CriarCampoOrdemArtigos"}},
        {T::Campo, "MapasComparativos", "Grupo", {"CriarCampoGrupo"}},
        {T::Campo, "MapasComparativos", "Pasta", {"CriarCampoPasta"}},
        {T::Campo, "MapasComparativos", "valoradjudicacao", {"CriarCamposAdjudicacao"}},
        {T::Indice, "AssociacaoAMapasComparativos", "AssociacaoINDEX", {}},
        {T::Indice, "EmpresasMapaComparativo", "EmpresasMapaComparativoINDEX", {}},
        {T::Indice, "ArtigosMapaComparativo", "ArtigosMapaComparativoINDEX", {}},
        {T::Indice, "LinhasAdicionaisMapaComparativo", "LinhasAdicionaisMapaComparativoINDEX", {}},
        {T::Indice, "PrecosLinhasAdicionais", "PrecosLinhasAdicionaisINDEX", {}},
        {T::Indice, "PrecosMapaComparativo", "PrecosMapaComparativoINDEX", {}},
    };
    return passos;
}

const db::IndexDef &verificacaoIndiceDefinido(const QString &tabela, const QString &nome)
{
    for (const IndiceMapa &i : EsquemaFicheiros::TabelaMapaComparativo(tabela).indices)
        if (i.def.name.compare(nome, Qt::CaseInsensitive) == 0)
            return i.def;
    throw db::DbError(db::ErrorCode::Other, QStringLiteral("No index \"%1\" is defined for \"%2\".").arg(nome, tabela), nome);
}

bool verificacaoMesmosCampos(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (int n = 0; n < a.size(); ++n)
        if (a[n].compare(b[n], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// The map tables as the file holds them, read once for the tests: names compare without case.
class CatalogoMapas
{
public:
    explicit CatalogoMapas(const db::Database &orcamento)
    {
        for (const QString &t : orcamento.tableNames())
            for (const TabelaMapa &definida : EsquemaFicheiros::DefinicaoMapasComparativos())
                if (definida.nome.compare(t, Qt::CaseInsensitive) == 0)
                    if (auto def = orcamento.tableDef(t))
                        m_tabelas.push_back(std::move(*def));
    }
    const db::TableDef *tabela(const QString &nome) const
    {
        for (const db::TableDef &t : m_tabelas)
            if (t.name.compare(nome, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }
    bool temCampo(const QString &tabela, const QString &campo) const
    {
        const db::TableDef *t = this->tabela(tabela);
        return t && t->field(campo);
    }

private:
    std::vector<db::TableDef> m_tabelas;
};

// An index counts only under its name and on its fields: the same name on other fields (as the
// primary key of files made by earlier versions) is missing.
bool verificacaoIndicePresente(const CatalogoMapas &catalogo, const QString &tabela, const QString &nome)
{
    const db::TableDef *def = catalogo.tabela(tabela);
    const db::IndexDef *i = def ? def->index(nome) : nullptr;
    return i && !i->primary && verificacaoMesmosCampos(i->fields, verificacaoIndiceDefinido(tabela, nome).fields);
}

bool verificacaoPresente(const CatalogoMapas &catalogo, const PassoVerificacao &p)
{
    const QString tabela = QString::fromLatin1(p.tabela);
    switch (p.tipo) {
    case ObjectoVerificado::Tabela: return catalogo.tabela(tabela) != nullptr;
    case ObjectoVerificado::Campo: {
        // The step stands for its creator's whole group: a group that reaches several tables
        // counts as missing while any table lacks its field.
        if (!catalogo.temCampo(tabela, QString::fromLatin1(p.objecto)))
            return false;
        for (const TabelaMapa &t : EsquemaFicheiros::DefinicaoMapasComparativos())
            for (const CampoMapa &c : t.campos)
                for (const char *criador : p.criadores)
                    if (c.criador == QLatin1String(criador) && !catalogo.temCampo(t.nome, c.def.name))
                        return false;
        return true;
    }
    case ObjectoVerificado::Indice: return verificacaoIndicePresente(catalogo, tabela, QString::fromLatin1(p.objecto));
    }
    return false;
}

QString verificacaoNome(const PassoVerificacao &p)
{
    const QString tabela = QString::fromLatin1(p.tabela);
    return p.objecto ? tabela + QLatin1Char('.') + QString::fromLatin1(p.objecto) : tabela;
}

// The tables the steps take for granted: every budget made by the program has them.
std::vector<const TabelaMapa *> verificacaoTabelasSemCriador()
{
    std::vector<const TabelaMapa *> out;
    for (const TabelaMapa &t : EsquemaFicheiros::DefinicaoMapasComparativos())
        if (t.base && t.criador.isEmpty())
            out.push_back(&t);
    return out;
}

// The name on other fields goes first; a primary key of that name is renamed ID by making the
// table over, rows, IDs and counter kept.
void verificacaoCriaIndice(db::Database &orcamento, const QString &tabela, const QString &nome)
{
    const db::IndexDef &definido = verificacaoIndiceDefinido(tabela, nome);
    auto actual = orcamento.tableDef(tabela);
    if (!actual)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(tabela), tabela);
    if (const db::IndexDef *i = actual->index(nome)) {
        if (i->primary) {
            for (db::IndexDef &j : actual->indexes)
                if (j.primary)
                    j.name = QStringLiteral("ID");
            orcamento.rebuildTable(*actual);
        } else {
            orcamento.dropIndex(tabela, nome);
        }
    }
    orcamento.createIndex(tabela, definido);
}

void verificacaoExecutaPasso(db::Database &orcamento, const PassoVerificacao &p)
{
    if (p.tipo == ObjectoVerificado::Indice) {
        verificacaoCriaIndice(orcamento, QString::fromLatin1(p.tabela), QString::fromLatin1(p.objecto));
        return;
    }
    for (const char *c : p.criadores)
        ExecutaCriador(orcamento, QString::fromLatin1(c));
}

} // namespace

void ExecutaCriador(db::Database &orcamento, const QString &criador)
{
    bool conhecido = false;
    for (const TabelaMapa &t : EsquemaFicheiros::DefinicaoMapasComparativos()) {
        if (t.criador == criador) {
            conhecido = true;
            // One step may make several tables; one made already stays as it is.
            if (orcamento.hasTable(t.nome))
                continue;
            // A table the check makes gets its key index only: the composites come by their steps.
            db::TableDef def;
            def.name = t.nome;
            for (const CampoMapa &c : t.campos)
                if (c.comTabela)
                    def.fields.push_back(c.def);
            def.indexes.push_back({QStringLiteral("ID"), {QStringLiteral("ID")}, true, true});
            orcamento.createTable(def);
            continue;
        }
        for (const CampoMapa &c : t.campos) {
            if (c.criador != criador)
                continue;
            conhecido = true;
            if (orcamento.hasTable(t.nome) && !orcamento.hasField(t.nome, c.def.name))
                orcamento.addField(t.nome, c.def);
        }
    }
    if (!conhecido)
        throw db::DbError(db::ErrorCode::Other, QStringLiteral("There is no creator \"%1\".").arg(criador), criador);
}

namespace {

// What the file lacks, as the check's steps name it.
QStringList verificacaoEmFalta(const CatalogoMapas &catalogo)
{
    QStringList emFalta;
    for (const TabelaMapa *t : verificacaoTabelasSemCriador())
        if (!catalogo.tabela(t->nome))
            emFalta << t->nome;
    for (const PassoVerificacao &p : passosVerificacao())
        if (!verificacaoPresente(catalogo, p))
            emFalta << verificacaoNome(p);
    return emFalta;
}

} // namespace

QStringList VerificaTabelasECampos(db::Database &orcamento)
{
    // An up-to-date file is only read: no transaction, no lock.
    QStringList emFalta = verificacaoEmFalta(CatalogoMapas(orcamento));
    if (emFalta.isEmpty() || orcamento.isReadOnly())
        return emFalta;
    db::Transaction t(orcamento);
    for (const TabelaMapa *tabela : verificacaoTabelasSemCriador())
        if (!orcamento.hasTable(tabela->nome))
            orcamento.createTable(EsquemaFicheiros::TabelaMapaBase(*tabela));
    // Each step sees what the steps before it made.
    for (const PassoVerificacao &p : passosVerificacao())
        if (!verificacaoPresente(CatalogoMapas(orcamento), p))
            verificacaoExecutaPasso(orcamento, p);
    t.commit();
    return {};
}

QStringList VerificaTabelasECampos()
{
    return VerificaTabelasECampos(DbOrcamento);
}

bool VerificaTabelasECamposParaAbrir(MensagensUtilizador::Mensagens &avisos)
{
    try {
        const QStringList emFalta = VerificaTabelasECampos(DbOrcamento);
        if (emFalta.isEmpty())
            return true;
        avisos.push_back({Linguagens2::Traduz(5800) + QLatin1Char('\n') + emFalta.join(QStringLiteral(", ")), MensagensUtilizador::Aviso});
    } catch (const std::exception &e) {
        qWarning() << "The comparison-map tables could not be brought up to date:" << e.what();
        avisos.push_back({Linguagens2::Traduz(5801), MensagensUtilizador::Aviso});
    }
    return false;
}

} // namespace ModuleCriarTabelasECamposMC
