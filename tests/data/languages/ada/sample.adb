--  A bounded stack, a protected counter and a task, written to exercise the Ada words file.
--  A comment keeps "quotes", 'x' and -- dashes as they are.

pragma Ada_2022;
with Ada.Text_IO;           use Ada.Text_IO;
with Ada.Integer_Text_IO;
with Ada.Strings.Unbounded; use Ada.Strings.Unbounded;
with Interfaces;            use type Interfaces.Unsigned_32;

procedure Sample is

   generic
      type Element is private;
      Capacity : Positive := 16;
   package Bounded_Stacks is
      type Stack is limited private;
      Overflow, Underflow : exception;

      procedure Push (S : in out Stack; Item : Element);
      procedure Pop (S : in out Stack; Item : out Element);
      function Is_Empty (S : Stack) return Boolean with Inline;
   private
      type Element_Array is array (1 .. Capacity) of Element;
      type Stack is record
         Items : Element_Array;
         Top   : Natural range 0 .. Capacity := 0;
      end record;
   end Bounded_Stacks;

   package body Bounded_Stacks is
      procedure Push (S : in out Stack; Item : Element) is
      begin
         if S.Top = Capacity then
            raise Overflow with "stack is full";
         end if;
         S.Top := S.Top + 1;
         S.Items (S.Top) := Item;
      end Push;

      procedure Pop (S : in out Stack; Item : out Element) is
      begin
         if S.Top = 0 then
            raise Underflow;
         end if;
         Item := S.Items (S.Top);
         S.Top := S.Top - 1;
      end Pop;

      function Is_Empty (S : Stack) return Boolean is (S.Top = 0);
   end Bounded_Stacks;

   package Int_Stacks is new Bounded_Stacks (Element => Integer, Capacity => 8);
   use Int_Stacks;

   type Colour is (Red, Green, Blue);
   subtype Small is Integer range -10 .. 10;
   type Byte is mod 2**8;
   type Ratio is delta 0.01 digits 6;
   type Shape is tagged record
      X, Y : Float := 0.0;
   end record;
   type Circle is new Shape with record
      Radius : Long_Float := 1.0E-3;
   end record;

   protected type Counter is
      procedure Increment;
      function Value return Natural;
      entry Wait_Until_Positive;
   private
      Count : Natural := 0;
   end Counter;

   protected body Counter is
      procedure Increment is
      begin
         Count := Count + 1;
      end Increment;

      function Value return Natural is (Count);

      entry Wait_Until_Positive when Count > 0 is
      begin
         null;
      end Wait_Until_Positive;
   end Counter;

   Shared : Counter;

   task Worker is
      entry Start (Times : Positive);
   end Worker;

   task body Worker is
      N : Positive;
   begin
      accept Start (Times : Positive) do
         N := Times;
      end Start;
      for I in 1 .. N loop
         Shared.Increment;
         delay 0.001;
      end loop;
   end Worker;

   S       : Stack;
   Value   : Integer;
   Name    : Unbounded_String := To_Unbounded_String ("He said ""hi"" -- not a comment");
   Mask    : constant Interfaces.Unsigned_32 := 16#FFFF_0000#;
   Bits    : constant := 2#1010_1010#;
   Big     : constant := 1_000_000;
   Letter  : constant Character := 'A';
   Quote   : constant Character := '"';
   Tick    : constant Character := ''';
   Hue     : Colour := Colour'First;
begin
   Worker.Start (Times => 3);
   for C in Colour'Range loop
      Put_Line (Colour'Image (C) & " has position" & Integer'Image (Colour'Pos (C)));
   end loop;

   Push (S, 42);
   Push (S, Small'Last);
   while not Is_Empty (S) loop
      Pop (S, Value);
      Ada.Integer_Text_IO.Put (Value, Width => 4);
      New_Line;
   end loop;

   case Hue is
      when Red | Green => Put_Line ("warm or natural");
      when others      => Put_Line ("cool");
   end case;

   Shared.Wait_Until_Positive;
   Put_Line (To_String (Name) & Letter & Quote & Tick);
   Put_Line ("mask=" & Mask'Image & " bits=" & Bits'Image & " big=" & Big'Image);

   declare
      B : Byte := Byte'Last;
   begin
      B := B + 1;
      pragma Assert (B = 0, "wraps around");
   exception
      when Constraint_Error =>
         Put_Line ("not reached");
   end;
exception
   when Overflow | Underflow =>
      Put_Line ("stack error");
end Sample;
Put_Line ("unterminated
