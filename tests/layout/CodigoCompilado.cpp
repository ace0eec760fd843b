#include "layout/CodigoCompilado.h"

#include <cxxabi.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>

namespace {

// The file mapped read-only for as long as it is read; only the pages of the symbol table and
// the relocations are ever touched, not the debug information.
class CodigoMapa
{
public:
    explicit CodigoMapa(const std::string &caminho)
    {
        const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open " + caminho);
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            m_tamanho = static_cast<std::size_t>(st.st_size);
            void *p = ::mmap(nullptr, m_tamanho, PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED)
                m_dados = static_cast<const unsigned char *>(p);
        }
        ::close(fd);
        if (!m_dados)
            throw std::runtime_error("cannot map " + caminho);
    }
    ~CodigoMapa() { ::munmap(const_cast<unsigned char *>(m_dados), m_tamanho); }
    CodigoMapa(const CodigoMapa &) = delete;
    CodigoMapa &operator=(const CodigoMapa &) = delete;

    // count items of T at offset, or a throw when they do not fit in the file.
    template <typename T> const T *em(std::uint64_t offset, std::uint64_t count = 1) const
    {
        if (offset > m_tamanho || count > (m_tamanho - offset) / sizeof(T))
            throw std::runtime_error("truncated ELF file");
        return reinterpret_cast<const T *>(m_dados + offset);
    }
    std::size_t tamanho() const { return m_tamanho; }

private:
    const unsigned char *m_dados = nullptr;
    std::size_t m_tamanho = 0;
};

std::string codigoDesmutila(const char *nome)
{
    if (nome[0] != '_' || nome[1] != 'Z')
        return nome;
    int estado = 0;
    std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(nome, nullptr, nullptr, &estado), &std::free);
    return estado == 0 && d ? std::string(d.get()) : std::string(nome);
}

// The x86-64 relocations relative to the place: their addend counts from the end of a 4-byte
// field (-4 for a call or an address taken), so the target is the symbol plus addend plus 4.
bool codigoRelativo(std::uint32_t tipo)
{
    switch (tipo) {
    case R_X86_64_PC32:
    case R_X86_64_PLT32:
    case R_X86_64_GOTPCREL:
    case R_X86_64_GOTPCRELX:
    case R_X86_64_REX_GOTPCRELX:
        return true;
    default:
        return false;
    }
}

// The start-up code of a unit, by the compiler's own names: the function that builds its objects
// of namespace and class scope before main.
bool codigoArranque(const std::string &nome)
{
    return nome.rfind("__static_initialization_and_destruction_0", 0) == 0 || nome.rfind("_GLOBAL__sub_I_", 0) == 0
           || nome.rfind("__cxx_global_var_init", 0) == 0;
}

// One reference the start-up code makes, where it stands, and whether the instruction takes the
// target's address (a lea) rather than calling it, reading it or storing to it.
struct CodigoRef
{
    std::uint64_t onde;
    std::uint32_t alvo;
    bool endereco;
    bool operator<(const CodigoRef &o) const { return onde < o.onde; }
};

// What the start-up code does for each object it builds. One function builds every object of a
// unit (of a unity batch), one after the other, in one of two ways: its value is made first and
// stored into it (a small value a call returns), or its address is taken and given to the one call
// that builds it there (a constructor, a function returning a large value), what that call is
// given made before. So an object is given what the code refers to since the object before it was
// done, and, when its address is taken, the next function named. An object several units'
// start-up code names (the handle destructors are registered with, a registry they all add to) is
// none of theirs.
void codigoFeitos(std::vector<CodigoCompilado::Simbolo> &simbolos, std::map<std::uint32_t, std::vector<CodigoRef>> &naOrdem,
                  const std::function<bool(std::uint64_t)> &escrito, const std::function<bool(std::uint64_t)> &codigo)
{
    std::map<std::uint32_t, int> unidades;
    for (auto &[arranque, refs] : naOrdem) {
        std::stable_sort(refs.begin(), refs.end());
        std::set<std::uint32_t> objectos;
        for (const CodigoRef &r : refs)
            if (escrito(simbolos[r.alvo].endereco))
                objectos.insert(r.alvo);
        for (std::uint32_t o : objectos)
            ++unidades[o];
    }
    for (const auto &[arranque, refs] : naOrdem) {
        std::vector<std::uint32_t> antes;
        std::int64_t aberto = -1; // the object whose address was taken for the call that builds it
        const auto da = [&](std::uint32_t objecto, std::uint32_t alvo) {
            std::vector<std::uint32_t> &feito = simbolos[objecto].feitoPor;
            if (std::find(feito.begin(), feito.end(), alvo) == feito.end())
                feito.push_back(alvo);
        };
        for (const CodigoRef &r : refs) {
            const auto u = unidades.find(r.alvo);
            if (u != unidades.end() && u->second == 1) {
                for (std::uint32_t a : antes)
                    da(r.alvo, a);
                antes.clear();
                aberto = r.endereco ? static_cast<std::int64_t>(r.alvo) : -1;
            } else if (aberto >= 0 && codigo(simbolos[r.alvo].endereco)) {
                da(static_cast<std::uint32_t>(aberto), r.alvo);
                aberto = -1;
            } else {
                antes.push_back(r.alvo);
            }
        }
    }

    // What start-up code stores through the functions it calls: a registrar's constructor sets a
    // pointer of namespace scope to a door it keeps, an object no start-up code builds itself.
    // An object such a function refers to is given that function, so that a reader of the object
    // reads what the function put there; an object the functions of several units' start-up code
    // refer to (a registry they all add to) is none of theirs, as above. Only what the start-up
    // code calls counts: a function whose address it takes (a table's handler) runs later.
    // The function may also hand its object back to the start-up code, which fills it there (a
    // static vector a function keeps, a door pushed into it by a plain initialiser): the object is
    // given as well what the start-up code refers to after the call, up to the store that ends the
    // initialiser.
    std::map<std::uint32_t, std::set<std::uint32_t>> guardadoPor, arranquesDe;
    for (const auto &[arranque, refs] : naOrdem)
        for (std::size_t i = 0; i < refs.size(); ++i) {
            const CodigoRef &r = refs[i];
            if (r.endereco || naOrdem.count(r.alvo) || !codigo(simbolos[r.alvo].endereco))
                continue;
            std::set<std::uint32_t> depois{r.alvo};
            for (std::size_t j = i + 1; j < refs.size() && (refs[j].endereco || !escrito(simbolos[refs[j].alvo].endereco)); ++j)
                depois.insert(refs[j].alvo);
            for (std::uint32_t o : simbolos[r.alvo].refere)
                if (escrito(simbolos[o].endereco)) {
                    guardadoPor[o].insert(depois.begin(), depois.end());
                    arranquesDe[o].insert(arranque);
                }
        }
    for (const auto &[objecto, funcoes] : guardadoPor) {
        const auto u = unidades.find(objecto);
        if (arranquesDe[objecto].size() != 1 || (u != unidades.end() && u->second > 1))
            continue;
        std::vector<std::uint32_t> &feito = simbolos[objecto].feitoPor;
        for (std::uint32_t f : funcoes)
            if (std::find(feito.begin(), feito.end(), f) == feito.end())
                feito.push_back(f);
    }
}

} // namespace

CodigoCompilado::CodigoCompilado(const std::string &caminho)
{
    const CodigoMapa f(caminho);
    const auto *eh = f.em<Elf64_Ehdr>(0);
    if (std::memcmp(eh->e_ident, ELFMAG, SELFMAG) != 0 || eh->e_ident[EI_CLASS] != ELFCLASS64
        || eh->e_ident[EI_DATA] != ELFDATA2LSB || eh->e_shentsize != sizeof(Elf64_Shdr) || eh->e_machine != EM_X86_64)
        throw std::runtime_error(caminho + " is no x86-64 ELF64 file");
    std::uint64_t nSeccoes = eh->e_shnum;
    if (nSeccoes == 0)
        nSeccoes = f.em<Elf64_Shdr>(eh->e_shoff)->sh_size;
    const auto *sec = f.em<Elf64_Shdr>(eh->e_shoff, nSeccoes);

    std::uint64_t iTabela = nSeccoes;
    for (std::uint64_t i = 0; i < nSeccoes; ++i)
        if (sec[i].sh_type == SHT_SYMTAB)
            iTabela = i;
    if (iTabela == nSeccoes || sec[iTabela].sh_link >= nSeccoes)
        throw std::runtime_error(caminho + " has no symbol table");
    const std::uint64_t nSimbolos = sec[iTabela].sh_size / sizeof(Elf64_Sym);
    const auto *sim = f.em<Elf64_Sym>(sec[iTabela].sh_offset, nSimbolos);
    const Elf64_Shdr &textos = sec[sec[iTabela].sh_link];
    const char *nomes = f.em<char>(textos.sh_offset, textos.sh_size);
    const auto nomeDe = [&](std::uint32_t i) -> const char * { return i < textos.sh_size ? nomes + i : ""; };
    const auto definido = [&](const Elf64_Sym &s) { return s.st_shndx != SHN_UNDEF && s.st_shndx < SHN_LORESERVE; };

    // The functions and objects with a range, by address; one entry per range.
    std::vector<std::uint32_t> ordem;
    for (std::uint32_t i = 1; i < nSimbolos; ++i) {
        const unsigned tipo = ELF64_ST_TYPE(sim[i].st_info);
        if ((tipo == STT_FUNC || tipo == STT_OBJECT) && definido(sim[i]) && sim[i].st_size > 0)
            ordem.push_back(i);
    }
    std::sort(ordem.begin(), ordem.end(), [&](std::uint32_t a, std::uint32_t b) { return sim[a].st_value < sim[b].st_value; });
    // The unit a local symbol belongs to: the linker keeps each input file's local symbols after
    // a file symbol of its own.
    std::vector<std::int64_t> unidadeDoSimbolo(nSimbolos, -1);
    for (std::uint32_t i = 1, unidade = 0; i < nSimbolos; ++i) {
        if (ELF64_ST_TYPE(sim[i].st_info) == STT_FILE)
            unidade = i;
        else if (ELF64_ST_BIND(sim[i].st_info) == STB_LOCAL && unidade > 0)
            unidadeDoSimbolo[i] = unidade;
    }
    std::vector<std::int64_t> noDe(nSimbolos, -1);
    std::vector<std::int64_t> unidadeLocal; // by range: the unit of its local name, -1 when all are global
    for (std::uint32_t i : ordem) {
        if (m_simbolos.empty() || m_simbolos.back().endereco != sim[i].st_value) {
            m_simbolos.push_back({sim[i].st_value, sim[i].st_size, {}, {}, {}, {}});
            unidadeLocal.push_back(-1);
        }
        if (unidadeLocal.back() < 0)
            unidadeLocal.back() = unidadeDoSimbolo[i];
        Simbolo &s = m_simbolos.back();
        s.tamanho = std::max<std::uint64_t>(s.tamanho, sim[i].st_size);
        std::string nome = codigoDesmutila(nomeDe(sim[i].st_name));
        if (std::find(s.nomes.begin(), s.nomes.end(), nome) == s.nomes.end())
            s.nomes.push_back(std::move(nome));
        noDe[i] = static_cast<std::int64_t>(m_simbolos.size() - 1);
    }

    // The start-up code's references in the order the code makes them, by the place they stand.
    std::vector<char> arranque(m_simbolos.size(), 0);
    for (std::size_t i = 0; i < m_simbolos.size(); ++i)
        arranque[i] = std::any_of(m_simbolos[i].nomes.begin(), m_simbolos[i].nomes.end(), codigoArranque);
    std::map<std::uint32_t, std::vector<CodigoRef>> naOrdem;

    // Every relocation of a loaded section (code, vtables, data), as "the range holding the
    // place refers to the range holding the target"; the debug information's are skipped.
    std::vector<std::uint64_t> arestas;
    std::vector<std::uint64_t> importacoes;
    std::map<std::uint32_t, std::uint32_t> importadoDe;
    bool algumaCodigo = false;
    for (std::uint64_t r = 0; r < nSeccoes; ++r) {
        if (sec[r].sh_type != SHT_RELA || sec[r].sh_link != iTabela || sec[r].sh_info == 0 || sec[r].sh_info >= nSeccoes
            || !(sec[sec[r].sh_info].sh_flags & SHF_ALLOC))
            continue;
        algumaCodigo = algumaCodigo || (sec[sec[r].sh_info].sh_flags & SHF_EXECINSTR);
        const std::uint64_t n = sec[r].sh_size / sizeof(Elf64_Rela);
        const auto *rel = f.em<Elf64_Rela>(sec[r].sh_offset, n);
        for (std::uint64_t k = 0; k < n; ++k) {
            const std::uint32_t iSim = ELF64_R_SYM(rel[k].r_info);
            if (iSim == 0 || iSim >= nSimbolos)
                continue;
            if (!definido(sim[iSim])) {
                const std::int64_t de = sim[iSim].st_shndx == SHN_UNDEF && *nomeDe(sim[iSim].st_name) ? simboloEm(rel[k].r_offset) : -1;
                if (de >= 0) {
                    auto [it, novo] = importadoDe.emplace(iSim, static_cast<std::uint32_t>(m_importados.size()));
                    if (novo)
                        m_importados.push_back(codigoDesmutila(nomeDe(sim[iSim].st_name)));
                    importacoes.push_back(static_cast<std::uint64_t>(de) << 32 | it->second);
                }
                continue;
            }
            const std::int64_t de = simboloEm(rel[k].r_offset);
            if (de < 0)
                continue;
            std::int64_t para = ELF64_ST_TYPE(sim[iSim].st_info) == STT_SECTION ? -1 : noDe[iSim];
            if (para < 0) {
                const std::uint64_t base = ELF64_ST_TYPE(sim[iSim].st_info) == STT_SECTION && sim[iSim].st_shndx < nSeccoes
                                               ? sec[sim[iSim].st_shndx].sh_addr
                                               : sim[iSim].st_value;
                const std::uint32_t tipo = ELF64_R_TYPE(rel[k].r_info);
                para = simboloEm(base + static_cast<std::uint64_t>(rel[k].r_addend) + (codigoRelativo(tipo) ? 4 : 0));
            }
            if (para >= 0 && para != de) {
                arestas.push_back(static_cast<std::uint64_t>(de) << 32 | static_cast<std::uint64_t>(para));
                if (arranque[static_cast<std::size_t>(de)]) {
                    // A RIP-relative lea (REX.W 8D /r, mod 00 rm 101) takes the address; any
                    // other instruction reads or stores there.
                    const Elf64_Shdr &alvo = sec[sec[r].sh_info];
                    bool lea = false;
                    if (alvo.sh_type == SHT_PROGBITS && rel[k].r_offset >= alvo.sh_addr + 3
                        && rel[k].r_offset + 4 <= alvo.sh_addr + alvo.sh_size) {
                        const auto *b = f.em<unsigned char>(alvo.sh_offset + (rel[k].r_offset - alvo.sh_addr) - 3, 3);
                        lea = (b[0] == 0x48 || b[0] == 0x4C) && b[1] == 0x8D && (b[2] & 0xC7) == 0x05;
                    }
                    naOrdem[static_cast<std::uint32_t>(de)].push_back({rel[k].r_offset, static_cast<std::uint32_t>(para), lea});
                }
            }
        }
    }
    if (!algumaCodigo)
        throw std::runtime_error(caminho + " keeps no relocations of its code (link it with -Wl,--emit-relocs)");

    // The assembler resolves in place, leaving no relocation, a call or an address taken between
    // functions of one section that a unit keeps to itself (its anonymous namespace and statics,
    // their template instantiations, lambdas' invokers). Those are read from the code itself: a
    // call or jump (E8/E9 rel32) or a RIP-relative lea (REX.W 8D /r, mod 00 rm 101) whose target
    // is exactly where a function or object starts.
    const auto inicio = [&](std::uint64_t endereco) -> std::int64_t {
        auto it = std::lower_bound(m_simbolos.begin(), m_simbolos.end(), endereco,
                                   [](const Simbolo &s, std::uint64_t e) { return s.endereco < e; });
        return it != m_simbolos.end() && it->endereco == endereco ? it - m_simbolos.begin() : -1;
    };
    const auto rel32 = [](const unsigned char *p) {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<std::int64_t>(v);
    };
    // Such a target is a local function or object of the unit whose code holds the call: a byte
    // 0xE8 inside another instruction (a displacement, an immediate) whose next four happen to
    // land where some other unit's function starts is no call, and would make the verdict follow
    // how the code was laid out. A range named only globally takes the units of the local ranges
    // on either side of it, as each unit's code is laid out in one piece.
    std::vector<std::int64_t> unidadeAntes(m_simbolos.size(), -1), unidadeDepois(m_simbolos.size(), -1);
    for (std::size_t i = 0, ultima = 0; i < m_simbolos.size(); ++i) {
        if (unidadeLocal[i] >= 0)
            ultima = static_cast<std::size_t>(unidadeLocal[i]);
        unidadeAntes[i] = unidadeLocal[i] >= 0 ? unidadeLocal[i] : (ultima ? static_cast<std::int64_t>(ultima) : -1);
    }
    for (std::size_t i = m_simbolos.size(), seguinte = 0; i-- > 0;) {
        if (unidadeLocal[i] >= 0)
            seguinte = static_cast<std::size_t>(unidadeLocal[i]);
        unidadeDepois[i] = unidadeLocal[i] >= 0 ? unidadeLocal[i] : (seguinte ? static_cast<std::int64_t>(seguinte) : -1);
    }
    const auto mesmaUnidade = [&](std::size_t de, std::int64_t para) {
        const std::int64_t u = unidadeLocal[static_cast<std::size_t>(para)];
        return u >= 0 && (u == unidadeAntes[de] || u == unidadeDepois[de]);
    };
    for (std::uint64_t x = 0; x < nSeccoes; ++x) {
        if (sec[x].sh_type != SHT_PROGBITS || !(sec[x].sh_flags & SHF_EXECINSTR))
            continue;
        const auto *bytes = f.em<unsigned char>(sec[x].sh_offset, sec[x].sh_size);
        const std::int64_t primeiro = simboloEm(sec[x].sh_addr) >= 0 ? simboloEm(sec[x].sh_addr) : 0;
        for (auto i = static_cast<std::size_t>(primeiro); i < m_simbolos.size(); ++i) {
            const Simbolo &s = m_simbolos[i];
            if (s.endereco < sec[x].sh_addr)
                continue;
            if (s.endereco + s.tamanho > sec[x].sh_addr + sec[x].sh_size)
                break;
            const unsigned char *b = bytes + (s.endereco - sec[x].sh_addr);
            for (std::uint64_t k = 0; k + 5 <= s.tamanho; ++k) {
                std::int64_t alvo = -1;
                if (b[k] == 0xE8 || b[k] == 0xE9)
                    alvo = inicio(s.endereco + k + 5 + static_cast<std::uint64_t>(rel32(b + k + 1)));
                else if (k + 7 <= s.tamanho && (b[k] == 0x48 || b[k] == 0x4C) && b[k + 1] == 0x8D && (b[k + 2] & 0xC7) == 0x05)
                    alvo = inicio(s.endereco + k + 7 + static_cast<std::uint64_t>(rel32(b + k + 3)));
                if (alvo >= 0 && static_cast<std::size_t>(alvo) != i && mesmaUnidade(i, alvo)) {
                    arestas.push_back(static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint64_t>(alvo));
                    if (arranque[i])
                        naOrdem[static_cast<std::uint32_t>(i)].push_back({s.endereco + k, static_cast<std::uint32_t>(alvo), b[k] != 0xE8 && b[k] != 0xE9});
                }
            }
        }
    }
    std::sort(arestas.begin(), arestas.end());
    arestas.erase(std::unique(arestas.begin(), arestas.end()), arestas.end());
    for (std::uint64_t a : arestas)
        m_simbolos[a >> 32].refere.push_back(static_cast<std::uint32_t>(a));
    std::sort(importacoes.begin(), importacoes.end());
    importacoes.erase(std::unique(importacoes.begin(), importacoes.end()), importacoes.end());
    for (std::uint64_t a : importacoes)
        m_simbolos[a >> 32].importa.push_back(static_cast<std::uint32_t>(a));

    const auto em = [&](std::uint64_t endereco, bool escrita) {
        for (std::uint64_t x = 0; x < nSeccoes; ++x)
            if ((sec[x].sh_flags & SHF_ALLOC) && endereco >= sec[x].sh_addr && endereco < sec[x].sh_addr + sec[x].sh_size)
                return escrita ? (sec[x].sh_flags & SHF_WRITE) && !(sec[x].sh_flags & SHF_EXECINSTR) : (sec[x].sh_flags & SHF_EXECINSTR) != 0;
        return false;
    };
    codigoFeitos(m_simbolos, naOrdem, [&](std::uint64_t e) { return em(e, true); }, [&](std::uint64_t e) { return em(e, false); });
}

std::int64_t CodigoCompilado::simboloEm(std::uint64_t endereco) const
{
    auto it = std::upper_bound(m_simbolos.begin(), m_simbolos.end(), endereco,
                               [](std::uint64_t e, const Simbolo &s) { return e < s.endereco; });
    if (it == m_simbolos.begin())
        return -1;
    --it;
    return endereco < it->endereco + it->tamanho ? it - m_simbolos.begin() : -1;
}

std::string codigoCaminhado()
{
#ifdef BREVANTIX_CODIGO_CAMINHADA
    return BREVANTIX_CODIGO_CAMINHADA;
#else
    return "/proc/self/exe";
#endif
}

const CodigoCompilado &codigoDosTestes()
{
    static const CodigoCompilado codigo(codigoCaminhado());
    return codigo;
}

std::vector<std::string> escoposDe(const std::string &nome)
{
    std::string_view s(nome);
    for (std::string_view prefixo : {"non-virtual thunk to ", "virtual thunk to ", "covariant return thunk to ",
                                     "guard variable for "})
        if (s.substr(0, prefixo.size()) == prefixo) {
            s.remove_prefix(prefixo.size());
            break;
        }
    std::vector<std::string> escopos;
    std::size_t inicio = 0;
    int fundo = 0;
    bool argumentos = false; // past the function's own parameter list's opening
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<' || c == '(' || c == '[' || c == '{') {
            // "(anonymous namespace)" is a scope, not a parameter list.
            if (c == '(' && fundo == 0 && i > inicio && s[i - 1] != ':')
                argumentos = true;
            ++fundo;
        } else if (c == '>' || c == ')' || c == ']' || c == '}') {
            --fundo;
        } else if (fundo == 0 && c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            escopos.emplace_back(s.substr(inicio, i - inicio));
            ++i;
        } else if (fundo == 0 && c == ' ' && !argumentos) {
            // A template function's return type stands before its name ("void A::f<int>()"),
            // but "operator new" is one name.
            const std::string_view antes = s.substr(0, i);
            if (antes.size() < 8 || antes.substr(antes.size() - 8) != "operator") {
                escopos.clear();
                inicio = i + 1;
            }
        }
    }
    return escopos;
}
