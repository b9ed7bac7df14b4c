// A bus package, an interface, an arbiter and a small class-based test,
// written to exercise the SystemVerilog words file.
/* A block comment with "quotes", `macros and // slashes stays one comment. */

`ifndef BUS_PKG_SV
`define BUS_PKG_SV
`define ASSERT_KNOWN(sig) assert property (@(posedge clk) !$isunknown(sig))

package bus_pkg;
  parameter int unsigned AddrWidth = 32;
  parameter int unsigned DataWidth = 64;

  typedef logic [AddrWidth-1:0] addr_t;
  typedef logic [DataWidth-1:0] data_t;

  typedef enum logic [1:0] {
    OpRead  = 2'b00,
    OpWrite = 2'b01,
    OpAtomic = 2'b1x
  } op_e;

  typedef struct packed {
    addr_t addr;
    data_t data;
    op_e   op;
    logic [7:0] strb;
  } req_t;

  function automatic int unsigned popcount(input logic [7:0] value);
    int unsigned n = 0;
    foreach (value[i]) n += value[i];
    return n;
  endfunction
endpackage : bus_pkg

`endif // BUS_PKG_SV

interface bus_if (input logic clk);
  import bus_pkg::*;
  req_t req;
  logic valid, ready;

  modport host  (output req, valid, input ready);
  modport agent (input req, valid, output ready);

  clocking cb @(posedge clk);
    default input #1step output #2ns;
    output req, valid;
    input  ready;
  endclocking
endinterface

module arbiter #(
  parameter int N = 4
) (
  input  logic         clk_i,
  input  logic         rst_ni,
  input  logic [N-1:0] req_i,
  output logic [N-1:0] gnt_o
);
  logic [$clog2(N)-1:0] last_q, last_d;

  always_comb begin
    gnt_o  = '0;
    last_d = last_q;
    for (int k = 1; k <= N; k++) begin
      automatic int idx = (int'(last_q) + k) % N;
      if (req_i[idx] && gnt_o == '0) begin
        gnt_o[idx] = 1'b1;
        last_d     = idx[$clog2(N)-1:0];
      end
    end
  end

  always_ff @(posedge clk_i or negedge rst_ni) begin
    if (!rst_ni) last_q <= '0;
    else         last_q <= last_d;
  end

  // Exactly one grant at a time, and only to a requester.
  onehot_grant: assert property (@(posedge clk_i) disable iff (!rst_ni)
    $onehot0(gnt_o))
    else $error("two grants at once: %b", gnt_o);
  granted_requested: assert property (@(posedge clk_i) (gnt_o & ~req_i) == '0);

  unique case (N)
    2, 4, 8: ;
    default: $fatal(1, "N=%0d is not a power of two", N);
  endcase
endmodule

class transaction;
  rand bit [31:0] addr;
  rand bit [63:0] data;
  rand bus_pkg::op_e op;
  static int count = 0;
  string name;

  constraint aligned { addr[2:0] == 3'h0; }
  constraint mostly_reads { op dist { bus_pkg::OpRead := 7, bus_pkg::OpWrite := 3 }; }

  function new(string name = "txn");
    this.name = name;
    count++;
  endfunction

  virtual function string show();
    return $sformatf("%s: %s addr=0x%08h data=%h", name, op.name(), addr, data);
  endfunction
endclass

class burst extends transaction;
  rand int unsigned beats;
  constraint short { beats inside {[1:16]}; }

  function new(string name = "burst");
    super.new(name);
  endfunction

  virtual function string show();
    return {super.show(), $sformatf(" beats=%0d", beats)};
  endfunction
endclass

module tb;
  logic clk = 1'b0;
  bus_if bus (.clk(clk));
  mailbox #(transaction) box = new();
  int unsigned widths[string] = '{"byte": 8, "word": 32, "dword": 64};
  real ratio = 1.5e-3;
  shortreal half = 0.5;

  always #5ns clk = ~clk;

  covergroup op_cov @(posedge clk);
    coverpoint bus.req.op { bins reads = {bus_pkg::OpRead}; bins writes = {bus_pkg::OpWrite}; }
  endgroup

  initial begin : stimulus
    burst b = new("b0");
    repeat (4) begin
      if (!b.randomize() with { beats < 8; }) $fatal(1, "randomize failed");
      box.put(b);
      $display("%s", b.show());
    end
    fork
      begin #100ns; $display("timeout \"soft\" // not a comment"); end
      wait (bus.ready);
    join_any
    disable fork;
    $display("done after %0t, %0d transactions", $realtime, transaction::count);
    $finish;
  end
endmodule
/* An unterminated comment runs to the end of the file
