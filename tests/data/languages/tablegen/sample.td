// A toy target's registers and instructions, and a small dialect operation,
// written to exercise the TableGen words file. "Quotes" stay comment here.
/* Block comments /* nest */ and span lines;
   [{ code }] and // inside stay comment. */

#ifndef TOY_TD
#define TOY_TD

include "llvm/Target/Target.td"
include "mlir/IR/OpBase.td"

//===----------------------------------------------------------------------===//
// Registers
//===----------------------------------------------------------------------===//

class ToyReg<bits<5> num, string n, list<string> alt = []> : Register<n> {
  let HWEncoding{4-0} = num;
  let AltNames = alt;
  let Namespace = "Toy";
}

foreach i = 0-15 in {
  def R#i : ToyReg<i, "r"#i>;
}

def SP : ToyReg<30, "sp", ["r30"]>;
def LR : ToyReg<31, "lr", ["r31"]>;

def GPR : RegisterClass<"Toy", [i32], 32, (add (sequence "R%u", 0, 15), SP, LR)>;

//===----------------------------------------------------------------------===//
// Instruction formats
//===----------------------------------------------------------------------===//

class ToyInst<dag outs, dag ins, string asmstr, list<dag> pattern> : Instruction {
  field bits<32> Inst;
  field bits<32> SoftFail = 0;
  bits<6> Opcode = 0;
  let Inst{31-26} = Opcode;
  let OutOperandList = outs;
  let InOperandList = ins;
  let AsmString = asmstr;
  let Pattern = pattern;
  let Size = 4;
  bit isCommutable = false;
}

class ALU<bits<6> op, string mnemonic, SDNode node, bit commutable = true>
    : ToyInst<(outs GPR:$rd), (ins GPR:$rs1, GPR:$rs2),
              !strconcat(mnemonic, "\t$rd, $rs1, $rs2"),
              [(set GPR:$rd, (node GPR:$rs1, GPR:$rs2))]> {
  let Opcode = op;
  let isCommutable = commutable;
}

multiclass ALUPair<bits<6> op, string mnemonic, SDNode node> {
  def rr : ALU<op, mnemonic, node>;
  def ri : ToyInst<(outs GPR:$rd), (ins GPR:$rs1, i32imm:$imm),
                   mnemonic # "i\t$rd, $rs1, $imm", []> {
    let Opcode = !add(op, 0x20);
  }
}

defm ADD : ALUPair<0b000001, "add", add>;
defm SUB : ALUPair<0b000010, "sub", sub>;
def MUL : ALU<3, "mul", mul>;
def SHL : ALU<4, "shl", shl, false>;

defvar Widths = [8, 16, 32, -1];
defvar Names = !foreach(w, Widths, "w" # !cast<string>(w));
defset list<Instruction> Loads = {
  def LDB : ToyInst<(outs GPR:$rd), (ins GPR:$base), "ldb\t$rd, ($base)", []>;
  def LDW : ToyInst<(outs GPR:$rd), (ins GPR:$base), "ldw\t$rd, ($base)", []>;
}

let hasSideEffects = 1, mayStore = 1 in
def ST : ToyInst<(outs), (ins GPR:$rs, GPR:$base), "st\t$rs, ($base)", []>;

def IsEven : Predicate<"(Subtarget->getFeatureBits() & 2) == 0">;
defvar Picked = !if(!eq(!size(Widths), 4), "four", "other");
assert !le(!size(Names), 8), "too many widths: \"" # !size(Names) # "\"";

//===----------------------------------------------------------------------===//
// A dialect operation with C++ in code blocks
//===----------------------------------------------------------------------===//

def Toy_Dialect : Dialect {
  let name = "toy";
  let cppNamespace = "::toy";
  let description = [{
    A toy dialect; the text of a code block is C++ or Markdown.
  }];
}

def Toy_AddOp : Op<Toy_Dialect, "add", [Pure, SameOperandsAndResultType]> {
  let summary = "element-wise addition";
  let arguments = (ins F64Tensor:$lhs, F64Tensor:$rhs);
  let results = (outs F64Tensor:$result);
  let hasVerifier = 1;

  let extraClassDeclaration = [{
    // Folds two constants into one.
    static bool isFoldable(double lhs, double rhs) {
      return lhs != 0.0 && rhs != 0.0;
    }
    const char *name() const { return "add // not a comment"; }
  }];

  let builders = [
    OpBuilder<(ins "Value":$lhs, "Value":$rhs), [{
      build($_builder, $_state, lhs.getType(), lhs, rhs);
    }]>
  ];
}

#endif // TOY_TD
/* An unterminated comment runs to the end of the file
