#include "store/DetailValues.h"

#include <QHash>
#include <QSet>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"

namespace detail_values {

constexpr store::DetalleCatalogo kCatalogo[] = {
    // group 1
    {1, u"RP_MONTO"},
    {1, u"RP_CredCD"},
    {1, u"RP_CredSD"},
    {1, u"RP_IPE"},
    {1, u"TOTAL_MONTO"},
    {1, u"TOTAL_CredCD"},
    {1, u"TOTAL_CredSD"},
    {1, u"TOTAL_IPE"},
    {1, u"RESCV4"},
    // group 2
    {2, u"PPUASD"},
    // group 3
    {3, u"DETLINEA6"},
    // group 4
    {4, u"DECISIONTRIB"},
    {4, u"TOTALENAJENACION"},
    {4, u"RESA1V1"},
    {4, u"RESA1V2"},
    {4, u"RESA1V3"},
    {4, u"RESA1V4"},
    {4, u"RESA2V1"},
    {4, u"RESA2V2"},
    {4, u"RESBV1"},
    {4, u"RESCV1"},
    {4, u"RESCV2"},
    {4, u"RESCV3"},
    {4, u"RESCV4"},
    {4, u"P3_DATO3"},
    {4, u"P4_DATO3"},
    {4, u"P5_DATO1"},
    {4, u"P5_DATO2"},
    {4, u"AMonNT02"},
    {4, u"cMonaf02"},
    {4, u"Tr02_10"},
    {4, u"Posit_1"},
    {4, u"Negat_1"},
    {4, u"campo002"},
    {4, u"campo007"},
    {4, u"campo010"},
    {4, u"campo011"},
    {4, u"campo013"},
    {4, u"campo015"},
    {4, u"campo020"},
    {4, u"campo021"},
    {4, u"campo024"},
    {4, u"campo025"},
    {4, u"campo026"},
    {4, u"campo027"},
    {4, u"campo028"},
    {4, u"campo029"},
    {4, u"campo030"},
    {4, u"campo031"},
    {4, u"campo032"},
    {4, u"campo033"},
    {4, u"campo034"},
    {4, u"campo035"},
    {4, u"campo039"},
    {4, u"campo040"},
    {4, u"campo043"},
    {4, u"campo044"},
    {4, u"campo045"},
    {4, u"campo046"},
    {4, u"campo047"},
    {4, u"campo048"},
    {4, u"campo049"},
    {4, u"campo052"},
    {4, u"campo053"},
    {4, u"campo054"},
    {4, u"campo055"},
    {4, u"campo056"},
    {4, u"campo057"},
    {4, u"campo058"},
    {4, u"campo059"},
    {4, u"campo060"},
    {4, u"TotalFondosMut"},
    {4, u"TotalAhorrovol"},
    {4, u"TotalAPV"},
    {4, u"TotalELD"},
    {4, u"TotalDivExt"},
    {4, u"Tr07_40"},
    {4, u"TotalCapMobi"},
    {4, u"TotalGananciaCap"},
    {4, u"Field25"},
    {4, u"Tr07_08Exc"},
    {4, u"sumaAfecto"},
    {4, u"TR07_97"},
    // group 5
    {5, u"ART17"},
    {5, u"ART35"},
    {5, u"ART36"},
    {5, u"ART38"},
    {5, u"ART41"},
    {5, u"ART70"},
    {5, u"ART64"},
    {5, u"ART65"},
    {5, u"LETRAE"},
    {5, u"ADQUISICION"},
    {5, u"BENEFICIO"},
    {5, u"ART32"},
    {5, u"Valor6"},
    {5, u"GARECH45"},
    {5, u"Impues45"},
    {5, u"Tasa45"},
    {5, u"ITEM_68"},
    // group 6
    {6, u"MONTORETIRO"},
    {6, u"BASE"},
    {6, u"IDPC"},
    // group 7
    {7, u"RENTA_BASE"},
    {7, u"RENTA_IMPUESTO40"},
    {7, u"RENTA_IDPCIP"},
    {7, u"RENTA_NETOPAGAR"},
    {7, u"RET_MONTORETIRO"},
    {7, u"RET_INCREIDPC"},
    {7, u"RET_BASE"},
    {7, u"RET_IMPUESTO40"},
    {7, u"RET_IDPCIP"},
    {7, u"RET_NETOPAGAR"},
    // group 8
    {8, u"RLIFCH"},
    {8, u"RLIFEX"},
    {8, u"RemAnoAnt10"},
    {8, u"RemAnoAnt11"},
    {8, u"RemAnoAnt12"},
    {8, u"RemAnoAnt13"},
    {8, u"RemAnoAnt14"},
    {8, u"RemAnoAnt15"},
    {8, u"RemAnoAnt16"},
    {8, u"CIDPCCredGen1"},
    {8, u"CIDPCCredGen2"},
    {8, u"CIDPCCredGen3"},
    {8, u"CIDPCCredGen4"},
    {8, u"CIDPCCredGen5"},
    {8, u"CIDPCCredGen6"},
    {8, u"CIDPCCredGen7"},
    {8, u"CIDPCCredGen8"},
    {8, u"CIDPCCredGen9"},
    {8, u"CIDPCCredGen10"},
    {8, u"CIDPCCredGen11"},
    {8, u"CIDPCCredGen12"},
    {8, u"CIDPCCredGen13"},
    {8, u"CIDPCCredGen14"},
    {8, u"CIDPCCredGen15"},
    {8, u"CIDPCCredGen16"},
    {8, u"CIDPCCredUtl1"},
    {8, u"CIDPCCredUtl2"},
    {8, u"CIDPCCredUtl3"},
    {8, u"CIDPCCredUtl4"},
    {8, u"CIDPCCredUtl5"},
    {8, u"CIDPCCredUtl6"},
    {8, u"CIDPCCredUtl7"},
    {8, u"CIDPCCredUtl8"},
    {8, u"CIDPCCredUtl9"},
    {8, u"CIDPCCredUtl10"},
    {8, u"CIDPCCredUtl11"},
    {8, u"CIDPCCredUtl12"},
    {8, u"CIDPCCredUtl13"},
    {8, u"CIDPCCredUtl14"},
    {8, u"CIDPCCredUtl15"},
    {8, u"CIDPCCredUtl16"},
    {8, u"BaseImpPos"},
    {8, u"BaseImpFuenteChilena"},
    {8, u"BaseImpFuenteExtrajera"},
    {8, u"IDPC10Porc"},
    {8, u"IDPCFChl"},
    {8, u"IDPCFExt"},
    // group 9
    {9, u"RLICIPE"},
    {9, u"TRATMONTO"},
    {9, u"TRATCCD"},
    {9, u"TRATCSD"},
    {9, u"TRATCIPE"},
    // group 10
    {10, u"TOTALINGRESOS"},
    {10, u"IPERCIBIDOS"},
    {10, u"IDIE"},
    {10, u"ID"},
    {10, u"PIP"},
    {10, u"OIPD"},
    {10, u"CSAF"},
    {10, u"TOTALEGRESO"},
    {10, u"CDBS"},
    {10, u"REMU"},
    {10, u"ABARF"},
    {10, u"IPAGADOS"},
    {10, u"PEANT"},
    {10, u"OGDI"},
    {10, u"BASEIMPONIBLE"},
    {10, u"IDPC25BASE"},
    {10, u"EXENCION"},
    {10, u"C33CGA"},
    {10, u"C33CU"},
    {10, u"CAD_RAAN"},
    {10, u"CAD_RAAA"},
    {10, u"CAD_CGA"},
    {10, u"CAD_CU"},
    {10, u"CAD_RAS"},
    {10, u"CARD_RAAN"},
    {10, u"CARD_RAAA"},
    {10, u"CARD_CGA"},
    {10, u"CARD_CU"},
    {10, u"CARD_RAS"},
    {10, u"TOTRAAN"},
    {10, u"TOTRAAA"},
    {10, u"TOTCGA"},
    {10, u"TOTCU"},
    {10, u"TOTRAS"},
    {10, u"IDPCNETO"},
    {10, u"MAYORVALOR"},
    {10, u"IDPC25"},
    {10, u"AÑOR14TER"},
    {10, u"COD1008"},
    {10, u"COD1009"},
    {10, u"COD1010"},
    {10, u"COD1011"},
    {10, u"COD1012"},
    {10, u"COD1013"},
    {10, u"COD1096"},
    {10, u"COD1097"},
    {10, u"COD1106"},
    // group 11
    {11, u"TPREP"},
    {11, u"TPCSD"},
    {11, u"TPCIPE"},
    {11, u"L7TOT_MRA"},
    {11, u"L7TOT_REP"},
    {11, u"L7TOT_TPCCD"},
    {11, u"L7TOT_TPCSD"},
    {11, u"L7TOT_TPCIPE"},
    {11, u"L7TOT_PPM"},
    // group 12
    {12, u"L491Renta"},
    {12, u"L491Anterior"},
    {12, u"L491Año"},
    {12, u"L491Entre"},
    {12, u"DS344IASA"},
    {12, u"DS344EYR"},
    {12, u"DS344CANT"},
    {12, u"DS344CAÑO"},
    {12, u"DS344CENTRE"},
    {12, u"RFE_RMV_ROD"},
    {12, u"RFE_RMV_RP"},
    {12, u"RFE_RMV_MVE"},
    {12, u"RFE_RMV_ORE"},
    {12, u"RFE_RMV_TOTAL"},
    {12, u"RFE_GA_ROD"},
    {12, u"RFE_GA_RP"},
    {12, u"RFE_GA_MVE"},
    {12, u"RFE_GA_ORE"},
    {12, u"RFE_GA_TOTAL"},
    {12, u"RFE_CTDIDPC_ROD"},
    {12, u"RFE_CTDIDPC_RP"},
    {12, u"RFE_CTDIDPC_MVE"},
    {12, u"RFE_CTDIDPC_ORE"},
    {12, u"RFE_CTDIDPC_TOTAL"},
    {12, u"RFE_CTDIGC_ROD"},
    {12, u"RFE_CTDIGC_RP"},
    {12, u"RFE_CTDIGC_MVE"},
    {12, u"RFE_CTDIGC_ORE"},
    {12, u"RFE_CTDIGC_TOTAL"},
    {12, u"ORC_MVEBRSCH"},
    {12, u"ORC_MVEADS"},
    {12, u"ORC_MVEPMDA"},
    {12, u"ORC_MVEBYDTD"},
    {12, u"ORC_MVEDV"},
    {12, u"ORC_ORFCH"},
    {12, u"ORC_RP"},
    {12, u"ORC_RN"},
    {12, u"ORC_BIIDPC"},
    {12, u"ORC_MAXBIIDPC"},
    {12, u"ORC_MARS01112001"},
    {12, u"DET_CPC_CU"},
    {12, u"DET_CDU_RAAN"},
    {12, u"DET_CDU_CGA"},
    {12, u"DET_CDU_CU"},
    {12, u"DET_CIPE841_RAAN"},
    {12, u"DET_CIPE841_CU"},
    {12, u"DET_CIPE387_RAAN"},
    {12, u"DET_CIPE387_CU"},
    {12, u"DET_ARRIENDO"},
    {12, u"DET_RFE"},
    {12, u"DET_DS344DL701"},
    {12, u"DET_ORC"},
    {12, u"DET_BASEIMPIDPC"},
    {12, u"DET_IDPC25"},
    {12, u"CONTABSIMPLI"},
    {12, u"VENTASMONEDASEXT"},
    {12, u"VENTASARCHIVDIG"},
    {12, u"CSBASEAIDPC"},
    {12, u"CSIDPC25"},
    {12, u"DET_CSIMPLIYVTA"},
    // group 13
    {13, u"DETL6MONTO"},
    {13, u"DETL6CD"},
    {13, u"DETL6SD"},
    {13, u"DETL6CD2"},
    {13, u"DETL6SD2"},
    // group 15
    {15, u"DETL12CD"},
    {15, u"DETL12SD"},
    {15, u"ORSA_IGC"},
    {15, u"DETL12MONTO"},
    {15, u"DETL12IPE"},
    {15, u"CRED_IPE07"},
    // group 16
    {16, u"DETL33POR"},
    // group 17
    {17, u"DETL43L8RA"},
    // group 18
    {18, u"DETL75L1RERB"},
    {18, u"DETL75L1DIRA"},
    {18, u"DETL75L1RERA"},
    {18, u"DETL75L3REGR"},
    {18, u"DETL75L4REVM"},
    {18, u"DETL75LARERP"},
    {18, u"DETL75L5RERA"},
    {18, u"DETL75L6RERC"},
    {18, u"DETL75L7RERA"},
    {18, u"DETL75L9RE35"},
    {18, u"DETL75L11RE35"},
    {18, u"DETL75L59RE20"},
    {18, u"DETL75L60RE5"},
    {18, u"DETL75L6OTR"},
    // group 19
    {19, u"DETL15CSCI"},
    {19, u"DETL15CO42"},
    {19, u"DETL15TMPP"},
    {19, u"DETL15PSMP"},
    // group 20
    {20, u"DETL63IA30"},
    {20, u"DETL63CIDP610"},
    {20, u"DETL63CIDP608"},
    {20, u"DETL63IPE"},
    {20, u"DETL63CTAD21"},
    {20, u"DETL63CDFNR"},
    {20, u"DETL63CIMHE"},
    {20, u"DETL63CRED33BIS"},
    {20, u"DETL63CREDINGRDIF"},
    // group 21
    {21, u"DETL14REN42SUE"},
    {21, u"DETL14RENFEXTR"},
    // group 22
    {22, u"DETL67RESPCDTI"},
    // group 23
    {23, u"ENAJBRCHILE"},
    {23, u"ORFCHILE"},
    {23, u"DETL11MV11"},
    {23, u"DETL11MVC12"},
    {23, u"DETL11CINR12"},
    {23, u"DETL11IGCOIA12"},
    {23, u"DETL11IUS1012"},
    {23, u"DETL11MVAI12"},
    {23, u"DETL11MVAP12"},
    {23, u"DETL11MVPT12"},
    {23, u"DETL11PEN13"},
    {23, u"DETL11CDA13"},
    {23, u"DETL11MEJ13"},
    {23, u"DETL11MMV13"},
    {23, u"DETL118UF13"},
    {23, u"DETL11MVAI13"},
    {23, u"DETL11SINSS13"},
    {23, u"DETL11RP13"},
    {23, u"DETL11SRDPT13"},
    {23, u"DETL11MVA13"},
    {23, u"DETL11MVAIGC13"},
    {23, u"DETL11MVIUS13"},
    {23, u"DETL11MV21"},
    {23, u"DETL11MVC22"},
    {23, u"DETL11MVAP22"},
    {23, u"DETL11MVPT22"},
    {23, u"DETL11IGCOIA22"},
    {23, u"DETL11PEN23"},
    {23, u"DETL11CDA23"},
    {23, u"DETL11MEJ23"},
    {23, u"DETL11MMV23"},
    {23, u"DETL118UF23"},
    {23, u"DETL11MVAI23"},
    {23, u"DETL11SINSS23"},
    {23, u"DETL11RP23"},
    {23, u"DETL11SRDPT23"},
    {23, u"DETL11MVA23"},
    {23, u"DETL11MVAIGC23"},
    {23, u"DETL11MVIUS23"},
    {23, u"DETL11RA1"},
    {23, u"DETL11RA2"},
    {23, u"DETL11RA3"},
    {23, u"DETL11RA4"},
    {23, u"DETL11RA5"},
    {23, u"DETL11RB1"},
    {23, u"DETL11RB2"},
    {23, u"DETL11RB3"},
    {23, u"DETL11RB4"},
    {23, u"DETL11RB5"},
    {23, u"DETL11RC1"},
    {23, u"DETL11RD1"},
    {23, u"DETL11P2RA1"},
    {23, u"DETL11P2RA2"},
    {23, u"DETL11P2RA3"},
    {23, u"DETL11P2RA4New"},
    {23, u"DETL11P2RA4"},
    {23, u"DETL11P2RA5"},
    {23, u"DETL11P2RB1"},
    {23, u"DETL11P2RC1"},
    {23, u"DETL11P2RA12"},
    {23, u"DETL11P2RA22"},
    {23, u"DETL11P2RA32"},
    {23, u"DETL11P2RA42New"},
    {23, u"DETL11P2RA42"},
    {23, u"DETL11P2RA52"},
    {23, u"DETL11P2RB12"},
    {23, u"DETL11P2RC12"},
    {23, u"DETL11P2R13"},
    {23, u"DETL11P2R23"},
    {23, u"DETL11P2R33"},
    {23, u"DETL11P2R43"},
    {23, u"DETL11P2R53"},
    // group 24
    {24, u"ACTMINERAS"},
    {24, u"NDoc04"},
    {24, u"BIRANA04"},
    {24, u"BIRAAF04"},
    {24, u"BiRCDer04"},
    {24, u"VERENTA04"},
    {24, u"MERENTA04"},
    {24, u"ORRENTA04"},
    {24, u"BIRANACR04"},
    {24, u"BIRAAFCR04"},
    {24, u"BiCDerCr04"},
    {24, u"VEC1ERA04"},
    {24, u"MEC1ERA04"},
    {24, u"ORC1ERA04"},
    {24, u"COANP9404"},
    {24, u"CONTP9404"},
    {24, u"CONTP9504"},
    {24, u"COANP94N04"},
    {24, u"CONTP94N04"},
    {24, u"CONTP95N04"},
    {24, u"COMPENSA04"},
    {24, u"COMPECRE04"},
    {24, u"Field27"},
    {24, u"PC2UTA04"},
    {24, u"PM10PMIN04"},
    {24, u"Tr04_13"},
    {24, u"Tr04_31"},
    {24, u"Tr04_31B"},
    {24, u"Tr04_37"},
    {24, u"Tr04_37B"},
    {24, u"ContPag37"},
    {24, u"BieRai37"},
    {24, u"BieRaiSD37"},
    {24, u"Vehicu37"},
    {24, u"ActMin37"},
    {24, u"OtPres37"},
    {24, u"Tr37_38"},
    {24, u"Tr37_38B"},
    {24, u"Tr04_38"},
    {24, u"Tr04_95"},
    // group 25
    {25, u"HPFE"},
    {25, u"ConBru06"},
    {25, u"SinBru06"},
    {25, u"Tipo06"},
    {25, u"ConRetP06"},
    {25, u"Parti06"},
    {25, u"RenAfe06"},
    {25, u"ConRetO06"},
    {25, u"TRenAfe06"},
    {25, u"TRetAct06"},
    {25, u"Tr06_67"},
    {25, u"Field3"},
    {25, u"Rebaja06"},
    {25, u"TINeto06"},
    {25, u"Field4"},
    {25, u"Field1"},
    {25, u"Field2"},
    {25, u"Dbx019"},
    {25, u"VALOR10"},
    {25, u"VALOR11"},
    {25, u"VALOR14"},
    {25, u"VALOR15"},
    {25, u"VALOR10_2"},
    {25, u"VALOR14_2"},
    {25, u"AHOPOS30"},
    {25, u"AHOPOS30B"},
    {25, u"CREDAHO09"},
    {25, u"CAHODES09"},
    {25, u"CATASA09"},
    {25, u"CACDTO09"},
    {25, u"CACDTODE09"},
    {25, u"TR09_54"},
    {25, u"TR09_55"},
    {25, u"TR09_56"},
    {25, u"Field18"},
    {25, u"Field19"},
    {25, u"Field21"},
    {25, u"TR119_105"},
    {25, u"OTRRET105"},
    {25, u"NSUELDOS09"},
    {25, u"NomAFP15"},
    {25, u"NomISA15"},
    {25, u"TotAFP15"},
    {25, u"TotIsa15"},
    {25, u"TotINP15"},
    {25, u"TOPEMAXPREV"},
    // group 26
    {26, u"NUMAP19"},
    // group 27
    {27, u"otros_lin8"},
    {27, u"DETL10RETEXEN01"},
    {27, u"DETL10RETEXEN02"},
    {27, u"DETL10RETEXEN03"},
    {27, u"DETL10RETEXEN04"},
    {27, u"DETL10RETEXEN05"},
    {27, u"DETL10RETEXEN06"},
    {27, u"DETL10RETEXEN07"},
    {27, u"DETL10RETEXEN08"},
    {27, u"DETL10RETEXEN09"},
    {27, u"DETL10DIVEXEN01"},
    {27, u"DETL10DIVEXEN02"},
    {27, u"DETL10DIVEXEN03"},
    {27, u"DETL10DIVEXEN04"},
    {27, u"DETL10DIVEXEN05"},
    {27, u"DETL10DIVEXEN06"},
    {27, u"DETL10DIVEXEN07"},
    {27, u"DETL10DIVEXEN08"},
    {27, u"DETL10DIVEXEN09"},
    // group 28
    {28, u"RSRTAACT09"},
    {28, u"RSRTAIMP09"},
    {28, u"RSIMPRET09"},
    {28, u"RSDIFIMP09"},
    {28, u"RSIMPACT09"},
    {28, u"INVSAAB09"},
    {28, u"INVPAGA09"},
    {28, u"RICDTO09"},
    {28, u"RINVOIMP09"},
    {28, u"REBHIP09"},
    {28, u"RERTAIMP09"},
    {28, u"REIMPRET09"},
    {28, u"MAYOR09"},
    {28, u"IMPMAYOR09"},
    {28, u"RELIQUI029"},
    {28, u"DETALLE"},
    // group 29
    {29, u"INVCUOTAS"},
    // group 30
    {30, u"AHOpos16"},
    {30, u"AHOneg16"},
    {30, u"RemaValHist"},
    {30, u"RemaValact"},
    {30, u"VALORneg2016"},
    {30, u"MNA"},
    {30, u"MNA2"},
    {30, u"MNA3"},
    {30, u"R10UTA"},
    {30, u"SalDeb"},
    {30, u"TasaProm"},
    {30, u"DebImp"},
    {30, u"R10UT"},
    {30, u"BDF"},
    {30, u"TasaL19"},
    {30, u"DI"},
    {30, u"Total"},
    // group 31
    {31, u"Retiro24"},
    {31, u"Divide24"},
    {31, u"ConSim24"},
    {31, u"RA14A"},
    // group 32
    {32, u"AhoNetoPos98"},
    {32, u"ANPUtilizado98"},
    {32, u"TxtTope98"},
    {32, u"Tope98"},
    {32, u"ExTope98"},
    {32, u"remanente98"},
    {32, u"ANP14"},
    {32, u"AUT14"},
    {32, u"TxtTo14"},
    {32, u"Tope14"},
    {32, u"ExTope14"},
    {32, u"AnpU98"},
    {32, u"ntope14"},
    {32, u"rem14"},
    {32, u"ANP16"},
    {32, u"AUT16"},
    {32, u"TxtTo16"},
    {32, u"Tope16"},
    {32, u"ExTope16"},
    {32, u"AnpU14"},
    {32, u"ntope16"},
    {32, u"rem16"},
    {32, u"Credito"},
    {32, u"Remanenteejersig"},
    {32, u"tasa1"},
    {32, u"tasa2"},
    {32, u"tasa3"},
    {32, u"ANPUtil1"},
    {32, u"ANPUtil2"},
    {32, u"ANPUtil3"},
    {32, u"CreditIMP1"},
    {32, u"CreditIMP2"},
    {32, u"CreditIMP3"},
    // group 33
    {33, u"Meses57"},
    {33, u"MonProp57"},
    {33, u"PROP57"},
    {33, u"PPMACT57"},
    {33, u"PPMPag57"},
    {33, u"Tr57_62"},
    {33, u"SINO57"},
    {33, u"ListUTA102"},
    {33, u"ImpProp102"},
    {33, u"TipImp102"},
    // group 34
    {34, u"TASA60"},
    {34, u"ImpDet60"},
    {34, u"GAREACT64"},
    // group 35
    {35, u"OTRPPM62"},
    {35, u"REMIEAM"},
    // group 36
    {36, u"TASA50"},
    {36, u"ImpDet50"},
    // group 37
    {37, u"VFINALREF"},
    {37, u"VINICIALREF"},
    {37, u"MVAFECTO10"},
    // group 38
    {38, u"RemImpAnualCotTrabPen"},
    {38, u"POR"},
    {38, u"AFP"},
    // group 39
    {39, u"AJUSTEMANUAL"},
    {39, u"REC23"},
    // group 40
    {40, u"RP_MONTORENTA"},
    {40, u"RP_MONTOIDC_BASEIMP"},
    {40, u"RP_RETREMESAS"},
    {40, u"RP_C1NSSDDEVOL"},
    {40, u"RP_C1NSCDDEVOL"},
    {40, u"RP_C1SSDDEVOL"},
    {40, u"RP_C1SCDDEVOL"},
    {40, u"RP_CREDIPE"},
    {40, u"RP_CREDNSR"},
    {40, u"RP_CREDNSR65"},
    {40, u"RP_CRE33LIR"},
    {40, u"RP_PPMDISP"},
    {40, u"RT_MONTORENTA"},
    {40, u"RT_MONTOIDC_BASEIMP"},
    {40, u"RT_RETREMESAS"},
    {40, u"RT_C1NSSDDEVOL"},
    {40, u"RT_C1NSCDDEVOL"},
    {40, u"RT_C1SSDDEVOL"},
    {40, u"RT_C1SCDDEVOL"},
    {40, u"RT_CREDIPE"},
    {40, u"RT_CREDNSR"},
    {40, u"RT_CREDNSR65"},
    {40, u"RT_CRE33LIR"},
    {40, u"RT_PPMDISP"},
    {40, u"S_MONTORENTA"},
    {40, u"S_MONTOIDC_BASEIMP"},
    {40, u"S_RETREMESAS"},
    {40, u"S_C1NSSDDEVOL"},
    {40, u"S_C1NSCDDEVOL"},
    {40, u"S_C1SSDDEVOL"},
    {40, u"S_C1SCDDEVOL"},
    {40, u"S_CREDIPE"},
    {40, u"S_CREDNSR"},
    {40, u"S_CREDNSR65"},
    {40, u"S_CRE33LIR"},
    {40, u"S_PPMDISP"},
    // group 41
    {41, u"PASOL1L2"},
    {41, u"TASAREAJUSTE2022"},
    // group 42
    {42, u"REB_CRDSD"},
    // group 43
    {43, u"REMANETNTEA_ANT"},
    // group 44
    {44, u"REC24_MANTIENESALDO"},
    // group 45 (code 2223: the reinvested-income rebate)
    {45, u"UTILIZAFRANQUICIA"},
    {45, u"TOTRETDIVACT"},
    // group 46 (the donation credits of page 3: what the user declared, before the caps that the
    // income of each pass sets)
    {46, u"DECLARADO752"},
    {46, u"DECLARADO867"},
    {46, u"DECLARADO609"},
    {46, u"DECLARADO607"},
    // group 47 (what the pass's notice on a credit counted for less than was typed said last, per code:
    // said again only when it changes, whether the taxpayer was closed meanwhile or not)
    {47, u"AVISO898"},
    {47, u"AVISO373"},
    {47, u"AVISO382"},
    {47, u"AVISO761"},
    {47, u"AVISO773"},
    {47, u"AVISO770"},
    {47, u"AVISO895"},
};

// A pair's key as the database compares it: the group and the name without regard to case.
QString clave(qint64 grupo, const QString& nombre) {
    return QString::number(grupo) + QLatin1Char('|') + nombre.toCaseFolded();
}

// Groups are whole numbers; a group with a fraction is bound as it is and matches no row.
QVariant grupoVariant(double grupo) {
    if (grupo == std::floor(grupo) && std::fabs(grupo) < 1e15) return qint64(grupo);
    return grupo;
}

const QString kSelectValor =
    QStringLiteral("Select Valor from DetalleCod where IDDetalle = ? and NOMBRE = ?");
// The same with the kind, for the pairs the store keeps: a store of what their rows hold already then runs
// no statement.
const QString kSelectValorTipo =
    QStringLiteral("Select Valor, Tipo from DetalleCod where IDDetalle = ? and NOMBRE = ?");

// A pair's value as read (existe false: the pair has no row), and what the reads make of it (worked
// out once).
struct FilaDetalle {
    bool existe = false;
    QVariant valor;
    std::optional<QString> texto;  // what TraerDetalle answers
    std::optional<double> monto;   // the amount, when the value is a number (or empty)
    bool noNumerico = false;       // the value is no number (nor empty)
    // The kind every row of the pair holds beside the value, the very name they were written or read
    // under and how many rows that name matches: known after a write of this connection, and after a read
    // whose rows all agree (a text value, a whole kind).
    std::optional<int> tipoSabido;
    QString nombreSabido;
    long long filas = 0;
    // The value is a text the normalisation keeps as it is (worked out once): a store of that very text
    // stores it unchanged.
    std::optional<bool> normal;
};

// A pair as the cache finds it: the group and the name, compared as the database's NOCASE compares them
// (two names are equal exactly when each character's case folding is: A-Z as a-z, and beyond ASCII the
// folding the collation uses). A look-up names the pair by a view of the name asked for (nothing is
// copied); a held pair keeps the name it was first read under.
struct VistaDetalle {
    double grupo = 0;
    QStringView nombre;
    size_t hash = 0;
};
struct ClaveDetalle {
    double grupo = 0;
    QString nombre;
    size_t hash = 0;
};
char16_t plegado(char16_t c) { return char16_t(QChar::toCaseFolded(char32_t(c))); }

bool mismoNombre(QStringView x, QStringView y) {
    if (x.size() != y.size()) return false;
    const char16_t* a = x.utf16();
    const char16_t* b = y.utf16();
    // Most names are asked for as they were first read: the same characters, or the same literal.
    if (a == b || std::memcmp(a, b, size_t(x.size()) * sizeof(char16_t)) == 0) return true;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const char16_t p = a[i], q = b[i];
        if (p == q) continue;
        if ((p | q) < 0x80) {
            const char16_t minuscula = p | 0x20;
            if (minuscula != (q | 0x20) || minuscula < u'a' || minuscula > u'z') return false;
        } else if (plegado(p) != plegado(q)) {
            return false;
        }
    }
    return true;
}
struct HashDetalle {
    using is_transparent = void;
    size_t operator()(const ClaveDetalle& k) const noexcept { return k.hash; }
    size_t operator()(const VistaDetalle& k) const noexcept { return k.hash; }
};
struct IgualDetalle {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept {
        return a.grupo == b.grupo && mismoNombre(a.nombre, b.nombre);
    }
};

// What the store keeps of DetalleCod from gConexionF22, as it keeps the codes: each pair read once, a
// store written through, everything forgotten when another statement writes the table, a transaction
// is rolled back or another connection commits (the kept table mark moves). Each held pair stays where
// it is until the pairs held are forgotten, however many others enter.
struct CacheDetalles {
    quint64 marca = 0;
    // The connection's markSerial when the mark was last found to be marca (0: none): while it gives the
    // same number, the mark has not moved.
    quint64 serie = 0;
    std::unordered_map<ClaveDetalle, FilaDetalle, HashDetalle, IgualDetalle> filas;
    // Every pair was read under the mark (a pair not held has no row), or that read was tried and failed
    // (the pairs are then read one by one).
    bool completa = false;
    bool cargaIntentada = false;
};
CacheDetalles gDetalles;

// Moves whenever pairs leave the cache: a pair found through a literal name (below) stands only while it
// has not moved.
quint64 gGeneracion = 1;

void olvidarDetalles() {
    gDetalles.filas.clear();
    gDetalles.completa = gDetalles.cargaIntentada = false;
    ++gGeneracion;
}

// The pairs last found by a literal name (QStringLiteral, whose characters never move nor change): by its
// address, length and group, without hashing the name nor comparing it, while the cache has not moved.
struct Recordado {
    const QChar* nombre = nullptr;
    qsizetype largo = -1;
    double grupo = 0;
    quint64 generacion = 0;
    FilaDetalle* fila = nullptr;
};
// Room for several times the names a pass asks for, so that two of them rarely share a slot (each
// would push the other out at every call).
std::array<Recordado, 4096> gRecordados;

[[gnu::always_inline]] inline Recordado& recordado(const QString& nombre, double grupo) {
    const quint64 k = (quint64(quintptr(nombre.constData())) ^ std::bit_cast<quint64>(grupo + 0.0)) *
                      0x9E3779B97F4A7C15ULL;
    return gRecordados[(k >> 40) % gRecordados.size()];
}

[[gnu::always_inline]] inline FilaDetalle* recordada(const QString& nombre, double grupo) {
    if (!platform::db::isLiteralText(nombre)) return nullptr;
    const Recordado& r = recordado(nombre, grupo);
    return r.generacion == gGeneracion && r.nombre == nombre.constData() && r.largo == nombre.size() &&
                   r.grupo == grupo
               ? r.fila
               : nullptr;
}

void recordar(const QString& nombre, double grupo, FilaDetalle* fila) {
    if (platform::db::isLiteralText(nombre))
        recordado(nombre, grupo) = {nombre.constData(), nombre.size(), grupo, gGeneracion, fila};
}

int gClaveDetalleCod = -1;
[[gnu::always_inline]] inline int claveDetalleCod() {
    if (gClaveDetalleCod < 0) gClaveDetalleCod = platform::db::tableKey(QStringLiteral("DetalleCod"));
    return gClaveDetalleCod;
}

// A name's hash, the same for names the keys take as equal: each character is hashed with its 0x20 bit
// set (A-Z as a-z), four at a time; a name beyond ASCII is hashed as its case folding. None for a name
// the cache does not hold: one with a character outside the basic plane (the collation reads it as
// the code point its pair makes) or longer than any name of the catalogue.
quint64 hashCaracteres(const char16_t* p, qsizetype n, quint64* todos) {
    constexpr quint64 kMinusculas = 0x0020002000200020ULL;
    quint64 h = 0x9E3779B97F4A7C15ULL ^ quint64(n);
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, p + i, sizeof w);
        *todos |= w;
        h = (h ^ (w | kMinusculas)) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    }
    if (i < n) {
        quint64 w = 0;
        switch (n - i) {
            case 3:
                w |= quint64(p[i + 2]) << 32;
                [[fallthrough]];
            case 2:
                w |= quint64(p[i + 1]) << 16;
                [[fallthrough]];
            default:
                w |= quint64(p[i]);
        }
        *todos |= w;
        h = (h ^ (w | kMinusculas)) * 0x94D049BB133111EBULL;
        h ^= h >> 31;
    }
    return h;
}

std::optional<quint64> hashNombre(QStringView nombre) {
    quint64 todos = 0;
    const quint64 h = hashCaracteres(nombre.utf16(), nombre.size(), &todos);
    if (!(todos & 0xFF80FF80FF80FF80ULL)) return h;
    constexpr qsizetype kLargoMaximo = 64;
    if (nombre.size() > kLargoMaximo) return std::nullopt;
    std::array<char16_t, kLargoMaximo> plegados;
    for (qsizetype i = 0; i < nombre.size(); ++i) {
        const char16_t c = nombre.utf16()[i];
        if (QChar::isSurrogate(c)) return std::nullopt;
        const char32_t f = QChar::toCaseFolded(char32_t(c));
        if (f > 0xFFFF || QChar::isSurrogate(f)) return std::nullopt;
        plegados[size_t(i)] = char16_t(f);
    }
    return hashCaracteres(plegados.data(), nombre.size(), &todos);
}

std::optional<VistaDetalle> claveCache(double grupo, const QString& nombre) {
    if (!std::isfinite(grupo)) return std::nullopt;
    std::optional<quint64> h;
    if (platform::db::isLiteralText(nombre)) {
        // A literal's characters stay where they are while the program runs: its hash is worked out once
        // per address and length.
        struct Recordado {
            const QChar* direccion = nullptr;
            qsizetype largo = -1;
            std::optional<quint64> hash;
        };
        static std::array<Recordado, 512> recordados;
        Recordado& r = recordados[(quintptr(nombre.constData()) >> 3) % recordados.size()];
        if (r.direccion != nombre.constData() || r.largo != nombre.size())
            r = {nombre.constData(), nombre.size(), hashNombre(nombre)};
        h = r.hash;
    } else {
        h = hashNombre(nombre);
    }
    if (!h) return std::nullopt;
    // Equal groups (0 and -0 included) have the same bits once -0 is made 0.
    quint64 k = (std::bit_cast<quint64>(grupo + 0.0) * 0x9E3779B97F4A7C15ULL) ^ *h;
    k ^= k >> 29;
    k *= 0xBF58476D1CE4E5B9ULL;
    return VistaDetalle{grupo, nombre, size_t(k ^ (k >> 32))};
}

// The mark the held pairs stand under now: 0 while the store keeps nothing (caches off, connection
// closed).
[[gnu::always_inline]] inline quint64 marcaActual() {
    return store::cachesActivas() ? gConexionF22.tableMark(claveDetalleCod()) : 0;
}

// Whether the held pairs stand (gDetalles.marca not 0): the table's mark has not moved. A cache that
// holds a mark was filled with the caches on, and turning them off empties it (setCachesActivas).
[[gnu::noinline]] bool vigentesMirada() {
    if (gConexionF22.tableMark(claveDetalleCod()) != gDetalles.marca) return false;
    gDetalles.serie = gConexionF22.markSerial();
    return true;
}
[[gnu::always_inline]] inline bool vigentes() {
    if (gDetalles.serie != 0 && gDetalles.serie == gConexionF22.markSerial()) return true;
    return vigentesMirada();
}

CacheDetalles* cacheDetalles() {
    const quint64 marca = marcaActual();
    if (marca != gDetalles.marca) {
        olvidarDetalles();
        gDetalles.marca = marca;
        gDetalles.serie = 0;
    }
    return marca == 0 ? nullptr : &gDetalles;
}

// The held pair of a name, when what is held is current (one look at the table's mark): a literal seen
// before is found by its address; any other name by its key. Null when the pair is not held or what is
// held may be stale (nothing is forgotten here: the caller's read or store does that).
// The pairs last found by a name built at run time (a text made from a C string, as most computations
// name their pairs): by the very characters and group, while the cache has not moved, without hashing
// the name. A slot is found from the length and the first and last four characters.
struct VistoPorTexto {
    QString nombre;
    double grupo = 0;
    quint64 generacion = 0;
    FilaDetalle* fila = nullptr;
};
std::array<VistoPorTexto, 4096> gVistos;

VistoPorTexto* vistoPorTexto(const QString& nombre, double grupo) {
    const qsizetype n = nombre.size();
    if (n < 4) return nullptr;
    quint64 primeros, ultimos;
    std::memcpy(&primeros, nombre.constData(), sizeof primeros);
    std::memcpy(&ultimos, nombre.constData() + (n - 4), sizeof ultimos);
    quint64 k =
        (primeros * 0x9E3779B97F4A7C15ULL) ^ (ultimos + quint64(n)) ^ std::bit_cast<quint64>(grupo + 0.0);
    k *= 0xBF58476D1CE4E5B9ULL;
    return &gVistos[(k >> 40) % gVistos.size()];
}

// tenida for a name not found by its literal.
[[gnu::noinline]] FilaDetalle* tenidaPorClave(const QString& nombre, double grupo) {
    VistoPorTexto* visto = platform::db::isLiteralText(nombre) ? nullptr : vistoPorTexto(nombre, grupo);
    if (visto && visto->generacion == gGeneracion && visto->grupo == grupo &&
        visto->nombre.size() == nombre.size() &&
        std::memcmp(visto->nombre.constData(), nombre.constData(), size_t(nombre.size()) * sizeof(QChar)) ==
            0)
        return vigentes() ? visto->fila : nullptr;
    const std::optional<VistaDetalle> clave = claveCache(grupo, nombre);
    if (!clave) return nullptr;
    const auto found = gDetalles.filas.find(*clave);
    if (found == gDetalles.filas.end() || !vigentes()) return nullptr;
    recordar(nombre, grupo, &found->second);
    if (visto) *visto = {nombre, grupo, gGeneracion, &found->second};
    return &found->second;
}

[[gnu::always_inline]] inline FilaDetalle* tenida(const QString& nombre, double grupo) {
    if (gDetalles.marca == 0) return nullptr;
    if (FilaDetalle* f = recordada(nombre, grupo)) return vigentes() ? f : nullptr;
    return tenidaPorClave(nombre, grupo);
}

// The kind of a pair's rows as read under nombre (rs on their first row), when every row holds the same
// text value and whole kind: a store of these under that name would change nothing.
void tipoLeido(platform::db::Recordset rs, const QString& nombre, FilaDetalle& f) {
    const QVariant valor = rs.field(0), tipo = rs.field(1);
    if (valor.typeId() != QMetaType::QString || valor.isNull() || tipo.typeId() != QMetaType::LongLong ||
        tipo.isNull() || tipo.toLongLong() != qint64(tipo.toInt()))
        return;
    for (rs.moveNext(); !rs.eof(); rs.moveNext()) {
        const QVariant v = rs.field(0), t = rs.field(1);
        if (v.isNull() || v.typeId() != valor.typeId() || v != valor || t.typeId() != tipo.typeId() ||
            t != tipo)
            return;
    }
    f.tipoSabido = tipo.toInt();
    f.nombreSabido = nombre;
    f.filas = rs.rows();
}

// Reads every row of the detail values into the cache at once, the first time a pair is not found held
// under the cache's mark: a pass reads and stores hundreds of pairs, and one statement for the table costs
// less than one for each (on a server, each is a round trip). What a pair's own read would make of its
// rows is made of them here: its first row (in the order written) gives the value; the kind, the name
// and the count of rows are known when every row agrees and all are written under one name. A pair held
// already stays. False when the table could not be read so, or holds a name the cache cannot key (a row
// it would then not find by it): the pairs are then read one by one.
bool cargarDetalles(CacheDetalles& c) {
    if (c.completa || c.cargaIntentada) return c.completa;
    c.cargaIntentada = true;
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("Select IDDetalle, NOMBRE, Valor, Tipo from DetalleCod order by rowid"));
    if (!rs.isOpen()) {
        gConexionF22.clearError();
        return false;
    }
    struct Leida {
        ClaveDetalle clave;
        FilaDetalle fila;
        QVariant tipo;
        bool acuerdan;  // every row so far agrees with the first, whose value is a text and kind a whole number
        bool unNombre;  // every row so far is written under the first one's name
    };
    std::vector<Leida> leidas;
    std::unordered_map<ClaveDetalle, size_t, HashDetalle, IgualDetalle> indice;
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<double> grupo = rs.fieldNumber(0);
        if (!grupo) {
            if (rs.fieldIsNull(0)) continue;  // a Null group matches no group asked for
            return false;
        }
        const QVariant nombreLeido = rs.field(1);
        if (nombreLeido.isNull()) continue;
        if (nombreLeido.typeId() != QMetaType::QString) return false;
        const QString nombre = nombreLeido.toString();
        const std::optional<VistaDetalle> vista = claveCache(*grupo, nombre);
        if (!vista) return false;
        const QVariant valor = rs.field(2), tipo = rs.field(3);
        const auto [hay, nueva] = indice.try_emplace(ClaveDetalle{vista->grupo, nombre, vista->hash}, leidas.size());
        if (!nueva) {
            Leida& l = leidas[hay->second];
            const QVariant& v0 = l.fila.valor;
            l.acuerdan = l.acuerdan && !valor.isNull() && valor.typeId() == v0.typeId() && valor == v0 &&
                         tipo.typeId() == l.tipo.typeId() && tipo == l.tipo;
            l.unNombre = l.unNombre && nombre == l.clave.nombre;
            ++l.fila.filas;
            continue;
        }
        FilaDetalle f;
        f.existe = true;
        f.valor = valor;
        f.filas = 1;
        const bool acuerdan = valor.typeId() == QMetaType::QString && !valor.isNull() &&
                              tipo.typeId() == QMetaType::LongLong && !tipo.isNull() &&
                              tipo.toLongLong() == qint64(tipo.toInt());
        leidas.push_back({ClaveDetalle{vista->grupo, nombre, vista->hash}, std::move(f), tipo, acuerdan, true});
    }
    for (Leida& l : leidas) {
        if (l.acuerdan && l.unNombre) {
            l.fila.tipoSabido = l.tipo.toInt();
            l.fila.nombreSabido = l.clave.nombre;
        } else {
            l.fila.filas = 0;
        }
        c.filas.try_emplace(l.clave, std::move(l.fila));
    }
    c.completa = true;
    return true;
}

// The pairs a layer in memory keeps (store::CapaEnMemoria), by the group and the name in small letters.
QHash<QPair<double, QString>, FilaDetalle> gCapa;
bool gCapaActiva = false;

void capaDetalles(bool activa) {
    gCapa.clear();
    gCapaActiva = activa;
}

// A read watched or layered: the observer is told, and a pair the layer keeps is the pair read.
[[gnu::noinline]] FilaDetalle* filaVigilada(const QString& nombre, double grupo) {
    if (store::ObservadorF22* o = store::observadorF22()) o->detalleLeido(nombre, grupo);
    if (!gCapaActiva) return nullptr;
    const auto found = gCapa.find({grupo, nombre.toLower()});
    if (found == gCapa.end()) return nullptr;
    store::reportSuccess();
    return &found.value();
}

// A store watched or layered: the observer is told, and the layer keeps the normalised value (true:
// nothing else is done).
[[gnu::noinline]] bool guardadoVigilado(const QString& nombre, double grupo, QString& valor, int tipo) {
    if (store::ObservadorF22* o = store::observadorF22()) o->detalleGuardado(nombre, grupo);
    if (!gCapaActiva) return false;
    valor = store::normalizarValorDetalle(valor);
    FilaDetalle f;
    f.existe = true;
    f.valor = valor;
    f.tipoSabido = tipo;
    gCapa.insert({grupo, nombre.toLower()}, std::move(f));
    store::reportSuccess();
    return true;
}

// Reads a pair into *fila (from the cache when it holds it). False when the read failed (reported).
// *fila stays valid until the next read or store of a pair.
bool leerDetalleDeLaBase(const QString& nombre, double grupo, FilaDetalle*& fila);

bool leerDetalle(const QString& nombre, double grupo, FilaDetalle*& fila) {
    if (global_f22::gVigilado) [[unlikely]] {
        if (FilaDetalle* f = filaVigilada(nombre, grupo)) {
            fila = f;
            return true;
        }
    }
    // A held pair while what is held is current: the connection is open then.
    if (FilaDetalle* f = tenida(nombre, grupo)) {
        store::reportSuccess();
        fila = f;
        return true;
    }
    return leerDetalleDeLaBase(nombre, grupo, fila);
}

// leerDetalle once the pair was not found held.
bool leerDetalleDeLaBase(const QString& nombre, double grupo, FilaDetalle*& fila) {
    static FilaDetalle suelta;
    if (!store::asegurarConexionF22()) return false;
    CacheDetalles* cache = cacheDetalles();
    const std::optional<VistaDetalle> clave = cache ? claveCache(grupo, nombre) : std::nullopt;
    if (clave) {
        auto found = cache->filas.find(*clave);
        // A pair not held: the whole table is read, once under the mark; a pair it did not find has no row.
        if (found == cache->filas.end() && cargarDetalles(*cache)) {
            found = cache->filas.find(*clave);
            if (found == cache->filas.end())
                found = cache->filas.try_emplace(ClaveDetalle{clave->grupo, nombre, clave->hash}).first;
        }
        if (found != cache->filas.end()) {
            store::reportSuccess();
            fila = &found->second;
            recordar(nombre, grupo, fila);
            return true;
        }
    }
    // A table without the kind column (a file another program made) is read as before: its pairs are then
    // written at every store.
    platform::db::Recordset rs;
    if (clave) rs = gConexionF22.query(kSelectValorTipo, {grupoVariant(grupo), nombre});
    if (!rs.isOpen()) rs = gConexionF22.query(kSelectValor, {grupoVariant(grupo), nombre});
    if (!rs.isOpen()) {
        store::reportConnectionFailure(gConexionF22);
        return false;
    }
    store::reportSuccess();
    FilaDetalle f;
    if (!rs.eof()) {
        f.existe = true;
        f.valor = rs.field(0);
        if (rs.fieldCount() == 2) tipoLeido(rs, nombre, f);
    }
    if (clave) {
        fila = &cache->filas.try_emplace(ClaveDetalle{clave->grupo, nombre, clave->hash}, std::move(f))
                    .first->second;
        recordar(nombre, grupo, fila);
    } else {
        suelta = std::move(f);
        fila = &suelta;
    }
    return true;
}

// The amount of a stored value that reads as a finite number: a whole number within fifteen digits is
// itself; any other goes through the normalisation and the display form, as the amount boxes read it.
double montoValor(const QString& valor) {
    const std::optional<double> x = platform::basic::readRegionalNumber(valor);
    if (x && std::fabs(*x) < 1e15 && *x == std::trunc(*x)) return *x + 0.0;
    return store::montoTexto(store::normalizarValorDetalle(valor));
}

// Works out the amount of a pair (once): 0 without a value or with an empty one; a value that is not a
// finite number is marked, not read as 0.
void calcularMonto(FilaDetalle& f) {
    if (f.monto || f.noNumerico) return;
    if (!f.existe || f.valor.isNull()) {
        f.monto = 0.0;
        return;
    }
    f.monto = store::montoGuardado(f.valor.toString(), &montoValor);
    f.noNumerico = !f.monto;
}

}  // namespace detail_values

namespace store {

const DetalleCatalogo* catalogoDetalles(int* count) {
    if (count) *count = int(std::size(detail_values::kCatalogo));
    return detail_values::kCatalogo;
}

namespace {
// montoDetalle once no worked-out amount was found held (fila: the pair held, if any).
[[gnu::noinline]] bool montoDetalleLeido(const QString& nombre, double grupo,
                                         detail_values::FilaDetalle* fila, double& monto, QString* motivo) {
    monto = 0;
    if (motivo) motivo->clear();
    if (fila)
        store::reportSuccess();
    else if (!detail_values::leerDetalleDeLaBase(nombre, grupo, fila))
        return false;
    detail_values::calcularMonto(*fila);
    if (fila->noNumerico) {
        if (motivo) {
            *motivo = motivoNoNumerico(QStringLiteral("La fila %1 del grupo %2 de la tabla DetalleCod")
                                           .arg(nombre, platform::basic::CStr(grupo)),
                                       fila->valor.toString());
        }
        return false;
    }
    monto = *fila->monto;
    return true;
}

// montoDetalle once the pair was not found by its literal under the serial the held pairs were last found
// current under.
[[gnu::noinline]] bool montoDetalleTenido(const QString& nombre, double grupo, double& monto, QString* motivo) {
    detail_values::FilaDetalle* fila = detail_values::tenida(nombre, grupo);
    if (fila && fila->monto) {
        store::reportSuccess();
        if (motivo && !motivo->isNull()) motivo->clear();
        monto = *fila->monto;
        return true;
    }
    return montoDetalleLeido(nombre, grupo, fila, monto, motivo);
}
}  // namespace

bool montoDetalle(const QString& nombre, double grupo, double& monto, QString* motivo) {
    if (global_f22::gVigilado) [[unlikely]] {
        // What the layer keeps, or the pair as the long way reads it.
        return montoDetalleLeido(nombre, grupo, detail_values::filaVigilada(nombre, grupo), monto, motivo);
    }
    // A held pair found by its literal while the connection's serial says the held pairs are current,
    // whose amount is worked out already: nothing else is done, and nothing is called.
    using detail_values::gDetalles;
    detail_values::FilaDetalle* fila = gDetalles.marca != 0 ? detail_values::recordada(nombre, grupo) : nullptr;
    if (fila && fila->monto && gDetalles.serie != 0 && gDetalles.serie == gConexionF22.markSerial()) [[likely]] {
        store::reportSuccess();
        if (motivo && !motivo->isNull()) motivo->clear();
        monto = *fila->monto;
        return true;
    }
    return montoDetalleTenido(nombre, grupo, monto, motivo);
}

void vaciarCacheDetalles() {
    detail_values::olvidarDetalles();
    detail_values::gDetalles.marca = 0;
    detail_values::gDetalles.serie = 0;
}

qsizetype normalizarComun(QStringView valor, char16_t* texto) {
    bool conComa = false;
    const std::optional<qint64> entero = enteroComun(valor, &conComa);
    if (conComa) return kNormalEsElTexto;
    if (!entero) return -1;
    // The plain digits of the amount, "-" before them when negative; -0 is 0.
    qint64 v = *entero;
    if (v == 0) {
        texto[0] = u'0';
        return 1;
    }
    const bool negativo = v < 0;
    if (negativo) v = -v;
    char16_t cifrasAlReves[16];
    qsizetype n = 0;
    for (; v != 0; v /= 10) cifrasAlReves[n++] = char16_t(u'0' + v % 10);
    qsizetype k = 0;
    if (negativo) texto[k++] = u'-';
    while (n > 0) texto[k++] = cifrasAlReves[--n];
    return k;
}

namespace {
QString normalizarDeLargo(const QString& valor);
}

QString normalizarValorDetalle(const QString& valor) {
    char16_t texto[kLargoNormalComun];
    const qsizetype n = normalizarComun(valor, texto);
    if (n == kNormalEsElTexto) return valor;
    if (n < 0) return normalizarDeLargo(valor);
    if (n == valor.size() && std::memcmp(texto, valor.utf16(), size_t(n) * sizeof(char16_t)) == 0) return valor;
    return QString(reinterpret_cast<const QChar*>(texto), n);
}

namespace {
// The normalisation by the regional reading and the amount text, for the texts normalizarComun leaves.
QString normalizarDeLargo(const QString& valor) {
    // Plain digits without a leading zero (or "0") that read back as themselves are already the text.
    if (const std::optional<double> x = montoEntero(valor)) {
        const char16_t primero = valor[valor[0] == u'-' ? 1 : 0].unicode();
        if ((primero != u'0' || valor.size() == 1) && platform::basic::amountReadBack(*x) == *x) return valor;
    }
    if (valor.contains(QLatin1Char(','))) return valor;
    const std::optional<double> x = platform::basic::readRegionalNumber(valor);
    if (!x) return valor;
    // The amount as the amount boxes read it (common/Conv32's ValorMonto): through its display text.
    const double monto = platform::basic::amountReadBack(*x);
    if (monto == 0) return QStringLiteral("0");
    return textoSinDecimales(monto);
}
}  // namespace

}  // namespace store

QString TraerDetalle(const QString& nombre, double grupo, bool* ok) {
    if (ok) *ok = false;
    detail_values::FilaDetalle* fila = nullptr;
    if (!detail_values::leerDetalle(nombre, grupo, fila)) return QStringLiteral("0");
    if (ok) *ok = true;
    if (!fila->texto) {
        QString valor;
        if (fila->existe && !fila->valor.isNull()) valor = fila->valor.toString();
        valor = store::normalizarValorDetalle(valor);
        fila->texto = valor.isEmpty() ? QStringLiteral("0") : valor;
    }
    return *fila->texto;
}

namespace detail_values {

// A store that would change nothing: the pair is held (and current) with the very text given, which the
// normalisation keeps as it is, and its rows hold it with the kind given under that very name, as this
// connection wrote or read them under the cache's mark (which moves at any other write of the table, a
// rollback, a schema change or another connection's commit). Nothing is built for it.
bool guardadoYa(const QString& nombre, double grupo, const QString& valor, int tipo) {
    FilaDetalle* f = tenida(nombre, grupo);
    if (!f || !f->existe || f->tipoSabido != tipo || f->valor.metaType() != QMetaType::fromType<QString>())
        return false;
    const QString& texto = *static_cast<const QString*>(f->valor.constData());
    if (texto.size() != valor.size() ||
        (texto.constData() != valor.constData() &&
         std::memcmp(texto.constData(), valor.constData(), size_t(valor.size()) * sizeof(QChar)) != 0))
        return false;
    if (f->nombreSabido.constData() != nombre.constData() || f->nombreSabido.size() != nombre.size()) {
        if (f->nombreSabido != nombre) return false;
    }
    if (!f->normal) f->normal = store::normalizarValorDetalle(valor) == valor;
    if (!*f->normal) return false;
    gRegistrosAfectados = double(f->filas);
    store::reportSuccess();
    return true;
}

// A store of a text of a common shape (store::normalizarComun) whose normal form, normal, is what the
// pair holds already, as guardadoYa finds it (the very text, kind and name, under the cache's mark): the
// store would change nothing. valor receives the normal text, the held one.
bool guardadoYaNormal(const QString& nombre, double grupo, QStringView normal, int tipo, QString& valor) {
    FilaDetalle* f = tenida(nombre, grupo);
    if (!f || !f->existe || f->tipoSabido != tipo || f->valor.metaType() != QMetaType::fromType<QString>())
        return false;
    const QString& texto = *static_cast<const QString*>(f->valor.constData());
    if (texto.size() != normal.size() ||
        std::memcmp(texto.constData(), normal.utf16(), size_t(normal.size()) * sizeof(QChar)) != 0)
        return false;
    if (f->nombreSabido.constData() != nombre.constData() || f->nombreSabido.size() != nombre.size()) {
        if (f->nombreSabido != nombre) return false;
    }
    valor = texto;
    gRegistrosAfectados = double(f->filas);
    store::reportSuccess();
    return true;
}

// GuardarDetalle once the text given was not found held as it stands (guardadoYa).
bool guardarNoTenido(const QString& nombre, double grupo, QString& valor, int tipo);

}  // namespace detail_values

bool GuardarDetalle(const QString& nombre, double grupo, QString& valor, int tipo) {
    if (global_f22::gVigilado) [[unlikely]] {
        if (detail_values::guardadoVigilado(nombre, grupo, valor, tipo)) return true;
    }
    if (detail_values::guardadoYa(nombre, grupo, valor, tipo)) return true;
    return detail_values::guardarNoTenido(nombre, grupo, valor, tipo);
}

bool detail_values::guardarNoTenido(const QString& nombre, double grupo, QString& valor, int tipo) {
    // A common shape is normalised without the regional reading, and its store of the text held already
    // ends here, without the text built.
    char16_t normal[store::kLargoNormalComun];
    const qsizetype largoNormal = store::normalizarComun(valor, normal);
    if (largoNormal >= 0) {
        const QStringView vista(normal, largoNormal);
        if (guardadoYaNormal(nombre, grupo, vista, tipo, valor)) return true;
        if (vista != valor) valor = vista.toString();
    } else if (largoNormal != store::kNormalEsElTexto) {
        valor = store::normalizarValorDetalle(valor);
    }
    if (!store::asegurarConexionF22()) return false;
    // The connection's own mark, before the cache is checked: when it moves by the write's end, another
    // connection committed meanwhile.
    const quint64 antes = gConexionF22.tableMark(-1);
    detail_values::CacheDetalles* cache = detail_values::cacheDetalles();
    // The value held already, the very text written: storing it again changes nothing.
    bool igual = false;
    // The rows are addressed by the very name they hold when the cache found them all under one: it finds
    // a pair by the program's own comparison, which a server's collation does not give in every letter
    // (there the long s is no s). On a file the name matches the same rows either way.
    QString nombreFilas = nombre;
    long long filasSabidas = 0;
    if (const auto clave = cache ? detail_values::claveCache(grupo, nombre) : std::nullopt) {
        auto tenida = cache->filas.find(*clave);
        if (tenida == cache->filas.end() && detail_values::cargarDetalles(*cache)) tenida = cache->filas.find(*clave);
        igual = tenida != cache->filas.end() && tenida->second.existe &&
                store::esTexto(tenida->second.valor, valor);
        if (tenida != cache->filas.end() && tenida->second.existe && !tenida->second.nombreSabido.isEmpty()) {
            nombreFilas = tenida->second.nombreSabido;
            filasSabidas = tenida->second.filas;
        }
        // The rows the name matches hold, as this connection wrote or read them under that very name and
        // the cache's mark, the very value and kind written now: the update would change nothing. The mark
        // moves at any other write of the table, a rollback, a schema change or another connection's
        // commit.
        if (igual && tenida->second.tipoSabido == tipo && tenida->second.nombreSabido == nombre) {
            gRegistrosAfectados = double(tenida->second.filas);
            store::reportSuccess();
            return true;
        }
    }
    static store::ValoresRepetidos::Guardados guardados;
    store::ValoresRepetidos valores(guardados);
    valores << valor << tipo << detail_values::grupoVariant(grupo) << nombreFilas;
    // The rows the name matches, as the cache counted them under that very name: on a server the update
    // need not be waited for (executeAhead), and fewer rows fail the transaction whole.
    const QString kUpdate = QStringLiteral("Update DetalleCod set Valor = ?, Tipo = ? where IDDetalle = ? And NOMBRE = ?");
    const long long n = filasSabidas > 0 ? gConexionF22.executeAhead(kUpdate, valores.lista(), filasSabidas, true)
                                         : gConexionF22.execute(kUpdate, valores.lista());
    if (n < 0) {
        store::reportConnectionFailure(gConexionF22);
        return false;
    }
    gRegistrosAfectados = double(n);
    if (n == 0) {
        store::reportFailure(
            QStringLiteral("La fila %1 del grupo %2 no existe en la tabla DetalleCod: su valor no se guardó.")
                .arg(nombre, platform::basic::CStr(grupo)));
        return false;
    }
    // Every row of the pair now holds the value: the cache keeps it under the mark the write left. A held
    // pair of the very text written is that pair already, and keeps what the reads made of it. A commit
    // of another connection during the write may have changed any pair, this one too: nothing is kept.
    // The table's mark is taken before the connection's own is compared, so that a commit landing
    // between the two looks keeps nothing rather than the pair under a mark taken after it.
    const quint64 marca = cache ? gConexionF22.tableMark(detail_values::claveDetalleCod()) : 0;
    if (cache && gConexionF22.tableMark(-1) != antes) {
        cache->marca = 0;
        cache->serie = 0;
        detail_values::olvidarDetalles();
        cache = nullptr;
    }
    const auto clave = cache ? detail_values::claveCache(grupo, nombre) : std::nullopt;
    if (clave) {
        cache->marca = marca;
        cache->serie = 0;
        detail_values::FilaDetalle& fila =
            cache->filas.try_emplace(detail_values::ClaveDetalle{clave->grupo, nombre, clave->hash})
                .first->second;
        if (!fila.existe || !store::esTexto(fila.valor, valor)) {
            fila = {};
            fila.existe = true;
            fila.valor = valor;
        }
        fila.tipoSabido = tipo;
        fila.nombreSabido = nombreFilas;
        fila.filas = n;
    }
    store::reportSuccess();
    if (!igual) store::avisarCambioGuardado();
    return true;
}

bool GuardarDetalle(const QString& nombre, double grupo, const QString& valor, int tipo) {
    if (global_f22::gVigilado) [[unlikely]] {
        QString v = valor;
        if (detail_values::guardadoVigilado(nombre, grupo, v, tipo)) return true;
    }
    if (detail_values::guardadoYa(nombre, grupo, valor, tipo)) return true;
    QString v = valor;
    return detail_values::guardarNoTenido(nombre, grupo, v, tipo);
}

namespace detail_values {

// The groups last answered for a literal code text, by its address and length, with the mark of
// Tablacodigo they were read under: while the mark stays, the rows answer the same. Every literal has a
// place of its own: a table of slots shared by address would make two codes read in turn evict each
// other, and the pass's statements would then depend on where the compiler put its texts.
struct GrupoRecordado {
    const QChar* codigo = nullptr;
    qsizetype largo = -1;
    quint64 marca = 0;
    double grupo = 0;
};
QHash<const QChar*, GrupoRecordado> gGrupos;

int claveTablaCodigo() {
    static const int k = platform::db::tableKey(QStringLiteral("Tablacodigo"));
    return k;
}

}  // namespace detail_values

std::optional<double> store::grupoDetalleCodigo(const QString& codigo) {
    using detail_values::GrupoRecordado;
    const bool recordable = platform::db::isLiteralText(codigo) && store::cachesActivas();
    quint64 marca = 0;
    if (recordable) {
        // The mark before the read: a commit landing after it moves it for the next look.
        marca = gConexionF22.tableMark(detail_values::claveTablaCodigo());
        const auto r = detail_values::gGrupos.constFind(codigo.constData());
        if (marca != 0 && r != detail_values::gGrupos.cend() && r->marca == marca && r->largo == codigo.size())
            return r->grupo;
    }
    if (!store::asegurarConexionF22()) return std::nullopt;
    if (recordable && marca == 0) marca = gConexionF22.tableMark(detail_values::claveTablaCodigo());
    const platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("Select IDDetalle from Tablacodigo where Cod = ?"), {codigo});
    if (!rs.isOpen()) return std::nullopt;
    double grupo = 0;
    if (!rs.eof()) {
        const QVariant v = rs.field(0);
        grupo = v.isNull() ? 0 : v.toDouble();
    }
    if (recordable) detail_values::gGrupos.insert(codigo.constData(), {codigo.constData(), codigo.size(), marca, grupo});
    return grupo;
}

void store::gruposSiguen(quint64 antes, quint64 despues) {
    if (antes == 0 || despues == 0) return;
    for (detail_values::GrupoRecordado& g : detail_values::gGrupos)
        if (g.marca == antes) g.marca = despues;
}

double TraerIdDetalleCodigo(const QString& codigo) {
    const std::optional<double> grupo = store::grupoDetalleCodigo(codigo);
    if (!grupo) {
        if (gConexionF22.isOpen()) store::reportConnectionFailure(gConexionF22);
        return 0;
    }
    store::reportSuccess();
    return *grupo;
}

bool AgregarDetalleCod(int grupo, const QString& nombre) {
    if (!store::asegurarConexionF22()) return false;
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("Select IDDetalle from DetalleCod where IDDetalle = ? and NOMBRE = ?"),
        {grupo, nombre});
    if (!rs.isOpen()) {
        store::reportConnectionFailure(gConexionF22);
        return false;
    }
    if (!rs.eof()) return true;
    if (gConexionF22.execute(
            QStringLiteral("INSERT INTO DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) VALUES (?, ?, '0', 1)"),
            {grupo, nombre}) < 0) {
        store::reportConnectionFailure(gConexionF22);
        return false;
    }
    return true;
}

bool SembrarDetalleCod() {
    if (!store::asegurarConexionF22()) return false;
    // The pairs present, read once: at most openings every pair exists and nothing is written.
    const platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("Select IDDetalle, NOMBRE from DetalleCod"));
    if (!rs.isOpen()) {
        store::reportConnectionFailure(gConexionF22);
        return false;
    }
    QSet<QString> presentes;
    for (platform::db::Recordset r = rs; !r.eof(); r.moveNext()) {
        const QVariant g = r.field(0);
        if (g.isNull()) continue;
        presentes.insert(detail_values::clave(qint64(g.toDouble()), r.field(1).toString()));
    }
    const bool propia = !gConexionF22.inTransaction() && gConexionF22.beginTrans();
    bool ok = true;
    for (const store::DetalleCatalogo& d : detail_values::kCatalogo) {
        const QString nombre = QString::fromUtf16(d.nombre);
        const QString k = detail_values::clave(d.grupo, nombre);
        if (presentes.contains(k)) continue;
        if (gConexionF22.execute(
                QStringLiteral(
                    "INSERT INTO DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) VALUES (?, ?, '0', 1)"),
                {d.grupo, nombre}) < 0) {
            ok = false;
            break;
        }
        presentes.insert(k);
    }
    if (!ok) store::reportConnectionFailure(gConexionF22);
    if (propia) {
        // The pairs added before a failure stay, as they would without the transaction.
        if (!gConexionF22.commitTrans()) gConexionF22.rollbackTrans();
    }
    return ok;
}
