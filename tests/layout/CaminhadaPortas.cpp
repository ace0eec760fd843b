#include "layout/CaminhadaPortas.h"

#include <deque>
#include <string_view>
#include <unordered_map>

namespace {

// The database layer's functions a write is made with, as the compiler names them: each door's
// maker (the shared save makes its own inside LoadedRecord::save). The layer has no write without
// a door, so these are every way in. A name ending in "(" stands for every overload.
struct CaminhadaEscritor
{
    std::string_view nome;
    Porta porta;
    bool exigido; // a door maker: the walk fails without it
};
constexpr CaminhadaEscritor caminhadaEscritores[] = {
    {"db::LoadedRecord::save(", Porta::SharedSave, true},
    {"db::WriteDoor::sharedSave()", Porta::SharedSave, true},
    {"db::NewRecord::NewRecord()", Porta::NewRecord, true},
    {"db::ConfirmedDelete::ConfirmedDelete(QString)", Porta::ConfirmedDelete, true},
    {"db::Replacement::batch(char const*)", Porta::UserBatch, true},
    {"db::Replacement::upkeep(char const*)", Porta::Upkeep, true},
    {"db::Replacement::creator(char const*)", Porta::Creator, true},
    {"db::Replacement::schemaUpgrade(char const*)", Porta::SchemaUpgrade, true},
    {"db::Replacement::scratch(char const*)", Porta::Scratch, true},
};

bool caminhadaCorresponde(std::string_view nome, std::string_view escritor)
{
    const char ultimo = escritor.back();
    return ultimo == '(' || ultimo == ',' ? nome.substr(0, escritor.size()) == escritor : nome == escritor;
}

} // namespace

QString nomePorta(Porta porta)
{
    switch (porta) {
    case Porta::SharedSave: return QStringLiteral("shared save");
    case Porta::NewRecord: return QStringLiteral("new record");
    case Porta::ConfirmedDelete: return QStringLiteral("confirmed delete");
    case Porta::UserBatch: return QStringLiteral("batch");
    case Porta::Upkeep: return QStringLiteral("upkeep");
    case Porta::Creator: return QStringLiteral("creator");
    case Porta::SchemaUpgrade: return QStringLiteral("schema upgrade");
    case Porta::Scratch: return QStringLiteral("scratch");
    case Porta::SemPorta: return QStringLiteral("write without a door");
    }
    return {};
}

CaminhadaPortas::CaminhadaPortas(const CodigoCompilado &codigo, const std::vector<QStringList> &classesPorJanela)
    : m_codigo(codigo), m_classes(classesPorJanela)
{
    std::unordered_map<std::string, int> indice;
    for (std::size_t j = 0; j < m_classes.size(); ++j)
        for (const QString &c : m_classes[j]) {
            auto [it, novo] = indice.emplace(c.toStdString(), static_cast<int>(m_janelasDaClasse.size()));
            if (novo)
                m_janelasDaClasse.emplace_back();
            m_janelasDaClasse[it->second].push_back(static_cast<int>(j));
        }
    m_sementes.resize(m_janelasDaClasse.size());

    const auto &simbolos = m_codigo.simbolos();
    m_dona.assign(simbolos.size(), -1);
    m_porta.assign(simbolos.size(), -1);
    m_camada.assign(simbolos.size(), 0);
    std::vector<bool> achado(std::size(caminhadaEscritores), false);
    for (std::size_t s = 0; s < simbolos.size(); ++s)
        for (const std::string &nome : simbolos[s].nomes) {
            const std::vector<std::string> escopos = escoposDe(nome);
            if (!escopos.empty() && escopos.front() == "db") {
                m_camada[s] = 1;
                for (std::size_t e = 0; e < std::size(caminhadaEscritores); ++e)
                    if (caminhadaCorresponde(nome, caminhadaEscritores[e].nome)) {
                        m_porta[s] = static_cast<int>(caminhadaEscritores[e].porta);
                        achado[e] = true;
                    }
            }
            for (const std::string &escopo : escopos)
                if (auto it = indice.find(escopo); it != indice.end()) {
                    if (m_dona[s] < 0) {
                        m_dona[s] = it->second;
                        m_sementes[it->second].push_back(static_cast<std::uint32_t>(s));
                    }
                    break;
                }
        }
    for (std::size_t e = 0; e < std::size(caminhadaEscritores); ++e)
        if (caminhadaEscritores[e].exigido && !achado[e])
            m_ausentes << QString::fromUtf8(caminhadaEscritores[e].nome.data(), static_cast<int>(caminhadaEscritores[e].nome.size()));
}

std::map<Porta, CaminhadaPortas::Alcance> CaminhadaPortas::portas(std::size_t janela) const
{
    const auto &simbolos = m_codigo.simbolos();
    std::vector<char> minha(m_janelasDaClasse.size(), 0);
    for (std::size_t c = 0; c < m_janelasDaClasse.size(); ++c)
        for (int j : m_janelasDaClasse[c])
            minha[c] = minha[c] || j == static_cast<int>(janela);

    constexpr std::int64_t porVer = -2;
    std::vector<std::int64_t> vindo(simbolos.size(), porVer);
    std::deque<std::uint32_t> fila;
    for (std::size_t c = 0; c < m_sementes.size(); ++c)
        if (minha[c])
            for (std::uint32_t s : m_sementes[c]) {
                vindo[s] = -1;
                fila.push_back(s);
            }

    std::map<Porta, Alcance> achadas;
    while (!fila.empty()) {
        const std::uint32_t u = fila.front();
        fila.pop_front();
        if (m_porta[u] >= 0) {
            // Breadth first, the first writer of a kind reached is the nearest.
            Alcance &a = achadas[static_cast<Porta>(m_porta[u])];
            if (a.cadeia.isEmpty())
                for (std::int64_t v = u; v >= 0; v = vindo[v])
                    a.cadeia.prepend(QString::fromStdString(simbolos[v].nomes.front()));
            continue;
        }
        // What a window reads of an object built at start-up (a door kept in a constant, a
        // table of functions) is what the start-up code put there.
        std::vector<std::uint32_t> seguintes = simbolos[u].refere;
        seguintes.insert(seguintes.end(), simbolos[u].feitoPor.begin(), simbolos[u].feitoPor.end());
        for (std::uint32_t v : seguintes) {
            // The layer's own statements without a door (a transaction's BEGIN, the statement a
            // door's execute runs) are its plumbing: a door-less write counts where code outside
            // the layer calls it, a door wherever it is made.
            if (m_camada[u] && m_porta[v] == static_cast<int>(Porta::SemPorta))
                continue;
            if (m_porta[v] >= 0)
                achadas[static_cast<Porta>(m_porta[v])].chamadores << QString::fromStdString(simbolos[u].nomes.front());
            if (vindo[v] != porVer)
                continue;
            if (m_dona[v] >= 0 && !minha[m_dona[v]])
                continue;
            vindo[v] = u;
            fila.push_back(v);
        }
    }
    for (auto &[p, a] : achadas)
        a.chamadores.removeDuplicates();
    return achadas;
}
