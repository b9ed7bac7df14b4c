// A small UART transmitter and a FIFO, written to exercise the Verilog words file.
/* Block comments may span lines;
   a "string" or `define inside one stays a comment. */

`timescale 1ns / 1ps
`default_nettype none
`define DATA_BITS 8
`define CLOG2(x) ((x) <= 1 ? 0 : $clog2(x))

`ifdef SIMULATION
  `include "uart_defs.vh"
`else
  `define NO_ASSERT
`endif

module uart_tx #(
    parameter integer CLK_HZ   = 50_000_000,
    parameter integer BAUD     = 115200,
    parameter         PARITY   = "none"   // "odd", "even" or "none"
) (
    input  wire                  clk,
    input  wire                  rst_n,
    input  wire [`DATA_BITS-1:0] data,
    input  wire                  valid,
    output reg                   ready,
    output reg                   txd
);

    localparam integer DIVISOR = CLK_HZ / BAUD;
    localparam [2:0] S_IDLE  = 3'd0,
                     S_START = 3'd1,
                     S_DATA  = 3'd2,
                     S_STOP  = 3'd3;

    reg [2:0]  state;
    reg [15:0] count;
    reg [3:0]  bit_index;
    reg [7:0]  shift;
    wire       tick = (count == DIVISOR - 1);

    // Sized and based numbers, with x, z and underscores.
    wire [31:0] magic   = 32'hDEAD_BEEF;
    wire [7:0]  mask    = 8'b1010_zzxx;
    wire [11:0] octal   = 12'o7_7_7;
    wire signed [15:0] neg = -16'sd42;
    wire [3:0]  all_one = '1;
    real        period  = 1.0e9 / CLK_HZ;
    real        ratio   = 0.25;

    always @(posedge clk or negedge rst_n) begin
        if (!rst_n) begin
            state     <= S_IDLE;
            count     <= 16'd0;
            bit_index <= 4'h0;
            txd       <= 1'b1;
            ready     <= 1'b1;
        end else begin
            count <= tick ? 16'd0 : count + 1'b1;
            case (state)
                S_IDLE: if (valid) begin
                    shift <= data;
                    ready <= 1'b0;
                    state <= S_START;
                end
                S_START: if (tick) begin
                    txd   <= 1'b0;
                    state <= S_DATA;
                end
                S_DATA: if (tick) begin
                    txd       <= shift[0];
                    shift     <= {1'b0, shift[7:1]};
                    bit_index <= bit_index + 1;
                    if (bit_index == `DATA_BITS - 1)
                        state <= S_STOP;
                end
                S_STOP: if (tick) begin
                    txd   <= 1'b1;
                    ready <= 1'b1;
                    state <= S_IDLE;
                end
                default: state <= S_IDLE;
            endcase
        end
    end

endmodule

module fifo #(parameter WIDTH = 8, parameter DEPTH = 16) (
    input  wire             clk, rst, push, pop,
    input  wire [WIDTH-1:0] din,
    output wire [WIDTH-1:0] dout,
    output wire             empty, full
);
    reg [WIDTH-1:0] mem [0:DEPTH-1];
    reg [`CLOG2(DEPTH):0] wr_ptr, rd_ptr;
    integer i;

    assign empty = (wr_ptr == rd_ptr);
    assign full  = (wr_ptr[`CLOG2(DEPTH)] != rd_ptr[`CLOG2(DEPTH)]) &&
                   (wr_ptr[`CLOG2(DEPTH)-1:0] == rd_ptr[`CLOG2(DEPTH)-1:0]);
    assign dout  = mem[rd_ptr[`CLOG2(DEPTH)-1:0]];

    always @(posedge clk) begin
        if (rst) begin
            wr_ptr <= 0;
            rd_ptr <= 0;
            for (i = 0; i < DEPTH; i = i + 1)
                mem[i] <= {WIDTH{1'b0}};
        end else begin
            if (push && !full) begin
                mem[wr_ptr[`CLOG2(DEPTH)-1:0]] <= din;
                wr_ptr <= wr_ptr + 1;
            end
            if (pop && !empty)
                rd_ptr <= rd_ptr + 1;
        end
    end

    generate
        genvar g;
        for (g = 0; g < 2; g = g + 1) begin : lanes
            wire [WIDTH-1:0] lane = din ^ g[WIDTH-1:0];
        end
    endgenerate
endmodule

// A test bench: system tasks, strings with escapes, an event and a task.
module tb;
    reg clk = 0, rst_n = 0, valid = 0;
    reg [7:0] data = 8'h00;
    wire ready, txd;
    event done;

    uart_tx #(.CLK_HZ(1_000_000), .BAUD(100_000)) dut (
        .clk(clk), .rst_n(rst_n), .data(data), .valid(valid), .ready(ready), .txd(txd)
    );

    always #5 clk = ~clk;

    task send(input [7:0] byte_in);
        begin
            @(posedge clk) data = byte_in;
            valid = 1;
            @(posedge clk) valid = 0;
            wait (ready);
        end
    endtask

    initial begin
        $dumpfile("tb.vcd");
        $dumpvars(0, tb);
        $display("path with // slashes and a \"quote\" inside: %s", "ok\n");
        $display("a /* not a comment */ string %0d", 4'd9);
        #20 rst_n = 1;
        send(8'h41);
        send(8'h5A);
        -> done;
        $monitor("%t txd=%b", $time, txd);
        #1000 $finish;
    end
endmodule

`undef DATA_BITS
/* An unterminated comment at the end of the file runs to the end
