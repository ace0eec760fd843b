#pragma once

// The text-table numbers of the print dialog's and the notes editors' messages and captions.
namespace TextosImpressao {

constexpr int Ok = 5543;
constexpr int Cancelar = 220;
constexpr int Continuar = 615;
constexpr int OrcamentoBloqueado = 506;
constexpr int SemOrcamento = 5127;
constexpr int FicheiroNaoAbriu = 1008;
constexpr int NotaCabecalho = 5530;
constexpr int NotaRodape = 5531;
constexpr int EditarModelo = 5532;
constexpr int ImportarModelo = 5533;
constexpr int ModeloCabecalho = 5534;
constexpr int ModeloRodape = 5535;
constexpr int SobrepoeModelo = 5536;
constexpr int NadaImpresso = 5537;
constexpr int FicheiroExiste = 5538;
constexpr int TituloPdf = 5539;
constexpr int FiltroPdf = 5540;
constexpr int RelatorioFalhou = 5541;
constexpr int OrigemFechada = 5542;
constexpr int NotasCabecalho = 5544;
constexpr int NotasRodape = 5545;
constexpr int SemBaseDados = 5546;
constexpr int NaoGravou = 5547;
constexpr int PdfNaoCriado = 5690;
// The unit-price list and the quantity map.
constexpr int SemNotas = 5550;

} // namespace TextosImpressao
