#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The code a test executable links, as the linker left it: its functions and objects (the ELF
// symbol table) and what each refers to (the relocations kept by --emit-relocs: calls, addresses
// taken for connect and std::function, vtables' slots, a constructor's vtable). A Debug build at
// -O0 inlines nothing, so a call written in the source is a reference here.
class CodigoCompilado
{
public:
    // Reads an x86-64 ELF64 executable linked with --emit-relocs; throws std::runtime_error
    // when the file cannot be read or has no symbol table or no relocations of its code.
    explicit CodigoCompilado(const std::string &caminho);

    // One function or object, by its address range; aliases (the names a linker gave one range)
    // share it.
    struct Simbolo
    {
        std::uint64_t endereco = 0;
        std::uint64_t tamanho = 0;
        std::vector<std::string> nomes; // demangled, thunk prefixes kept
        std::vector<std::uint32_t> refere; // the symbols it refers to, each once
        // For an object built before main (a namespace-scope or static member object whose value
        // a constructor or a call makes): what the start-up code calls and refers to in building
        // it, which is what its reader reads.
        std::vector<std::uint32_t> feitoPor;
        // The functions of the shared libraries it calls (Qt's own, the C library's), each once,
        // as indexes of importados(): they have no range here.
        std::vector<std::uint32_t> importa;
    };
    const std::vector<Simbolo> &simbolos() const { return m_simbolos; }
    const std::vector<std::string> &importados() const { return m_importados; }

    // The symbol whose range holds the address; -1 for none.
    std::int64_t simboloEm(std::uint64_t endereco) const;

private:
    std::vector<Simbolo> m_simbolos; // by address
    std::vector<std::string> m_importados; // demangled
};

// The executable the walks over the compiled code read: this one when it was built unoptimised, as
// a Debug build is; otherwise the same tests built that way beside it (BREVANTIX_CODIGO_CAMINHADA),
// since the optimiser folds a function into its callers and leaves no call of it to see.
std::string codigoCaminhado();
// That executable's code, read once for every walk a run of the tests makes over it.
const CodigoCompilado &codigoDosTestes();

// The class scopes a demangled name is a member of, outermost first ("A::f()::{lambda()#1}::
// operator()() const" gives "A", "A::f()", "A::f()::{lambda()#1}"); a template function's return
// type and a thunk's prefix are left out.
std::vector<std::string> escoposDe(const std::string &nome);
