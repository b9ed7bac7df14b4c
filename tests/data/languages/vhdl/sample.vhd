-- A debounced push button and a PWM generator, written to exercise the VHDL words file.
-- A comment keeps "quotes", 'x' and /* slashes */ as they are.
/* VHDL-2008 block comments
   span lines; -- and "text" stay inside. */

library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;

library work;
use work.util_pkg.all;

entity debounce is
  generic (
    CLK_HZ      : positive := 50_000_000;
    SETTLE_MS   : natural  := 10;
    ACTIVE_HIGH : boolean  := TRUE
  );
  port (
    clk    : in  std_logic;
    rst    : in  std_logic;
    button : in  std_logic;
    level  : out std_logic;
    rising : out std_logic
  );
end entity debounce;

architecture rtl of debounce is
  constant LIMIT : natural := CLK_HZ / 1000 * SETTLE_MS;
  signal count   : natural range 0 to LIMIT := 0;
  signal sync    : std_logic_vector(1 downto 0) := (others => '0');
  signal stable  : std_logic := '0';
  signal last    : std_logic := '0';
begin
  -- Two flip-flops against metastability.
  synchronise : process (clk)
  begin
    if rising_edge(clk) then
      sync <= sync(0) & button;
    end if;
  end process synchronise;

  settle : process (clk, rst)
  begin
    if rst = '1' then
      count  <= 0;
      stable <= '0';
    elsif clk'event and clk = '1' then
      if sync(1) /= stable then
        if count = LIMIT then
          stable <= sync(1);
          count  <= 0;
        else
          count <= count + 1;
        end if;
      else
        count <= 0;
      end if;
      last <= stable;
    end if;
  end process;

  level  <= stable when ACTIVE_HIGH else not stable;
  rising <= stable and not last;
end architecture rtl;

library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;

entity pwm is
  generic (WIDTH : integer := 8);
  port (
    clk  : in  std_ulogic;
    duty : in  unsigned(WIDTH - 1 downto 0);
    q    : out std_ulogic
  );
end pwm;

architecture behaviour of pwm is
  type state_t is (IDLE, HIGH_PHASE, LOW_PHASE);
  signal state   : state_t := IDLE;
  signal counter : unsigned(WIDTH - 1 downto 0) := (others => '0');
  -- Bit strings and based literals.
  constant MASK    : std_logic_vector(7 downto 0) := X"A5";
  constant PATTERN : std_logic_vector(7 downto 0) := B"1010_0101";
  constant OCT     : std_logic_vector(8 downto 0) := O"777";
  constant HEX_NUM : integer := 16#FF#;
  constant BIN_NUM : integer := 2#1010_1010#;
  constant PERIOD  : time := 20 ns;
  constant SCALE   : real := 1.5E-3;
  constant QUOTED  : string := "He said ""hi"" -- not a comment";
begin
  counter <= counter + 1 when rising_edge(clk);

  fsm : process (clk) is
    variable next_q : std_ulogic;
  begin
    if rising_edge(clk) then
      case state is
        when IDLE =>
          state <= HIGH_PHASE;
        when HIGH_PHASE =>
          if counter >= duty then
            state <= LOW_PHASE;
          end if;
        when LOW_PHASE =>
          if counter = to_unsigned(0, WIDTH) then
            state <= HIGH_PHASE;
          end if;
        when others =>
          null;
      end case;
      next_q := '1' when state = HIGH_PHASE else '0';
      q <= next_q;
    end if;
  end process fsm;

  gen_taps : for i in 0 to WIDTH - 1 generate
    tap : entity work.delay_line
      generic map (DEPTH => i + 1)
      port map (clk => clk, d => counter(i), q => open);
  end generate gen_taps;
end architecture behaviour;

-- A test bench with report and assert.
library ieee;
use ieee.std_logic_1164.all;

entity tb_pwm is
end entity;

architecture sim of tb_pwm is
  signal clk  : std_ulogic := '0';
  signal q    : std_ulogic;
  signal done : boolean := FALSE;
begin
  clk <= not clk after 10 ns when not done;

  dut : entity work.pwm
    generic map (WIDTH => 4)
    port map (clk => clk, duty => "0110", q => q);

  stimulus : process
  begin
    wait for 1 us;
    assert q'stable(100 ns) report "output stuck at " & std_ulogic'image(q) severity warning;
    report "finished; ""quotes"" kept" severity note;
    done <= TRUE;
    wait;
  end process;
end architecture sim;
/* An unterminated block comment runs to the end of the file
