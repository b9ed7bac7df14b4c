unit StockTicker;

{ StockTicker - keeps recent prices and computes moving averages.
  A brace comment with a 'quote' and a // marker inside. }

{$MODE DELPHI}
{$H+}

interface

uses
  SysUtils, Classes, Math;

const
  MaxPrices = 1000;
  HexMask = $FF00;
  BinaryFlags = %1010;
  Ratio = 1.5E-3;
  Tab = #9;
  CrLf = #13#10;
  Bell = #$07;
  Quote = '''';
  Greeting = 'It''s a ''quoted'' word';
  NotAComment = 'a // b { c } (* d *)';

type
  TPriceArray = array[0..MaxPrices - 1] of Double;

  { Keywords inside identifiers stay plain: EndPrice, BeginIndex, ForEachItem, Classic }
  TTicker = class(TObject)
  private
    FSymbol: string;
    FPrices: TPriceArray;
    FCount: Integer;
    FEndPrice: Double;
    FBeginIndex: Integer;
    function GetLast: Double;
  protected
    procedure Changed; virtual;
  public
    constructor Create(const ASymbol: string);
    destructor Destroy; override;
    procedure Add(APrice: Double);
    function Average(ALength: Integer): Double;
    function Describe: string;
    property Symbol: string read FSymbol;
    property Last: Double read GetLast;
    property Count: Integer read FCount;
    property Flags: DWord index 2 read GetFlag write SetFlag default 0;
  end;

  TTickerEvent = procedure(Sender: TTicker; const Msg: string) of object;

implementation

var
  RawTick: Int64;
  TickHalves: array[0..1] of Cardinal absolute RawTick;

function BeepOnce(Freq, Duration: DWord): LongBool; stdcall; external 'kernel32.dll' name 'Beep';

(* A parenthesis-star comment: 'quotes' and { braces } stay inside. *)

constructor TTicker.Create(const ASymbol: string);
begin
  inherited Create;
  FSymbol := UpperCase(ASymbol);
  FCount := 0;
end;

destructor TTicker.Destroy;
begin
  // Nothing to free; the array is a value.
  inherited Destroy;
end;

function TTicker.GetLast: Double;
begin
  if FCount = 0 then
    Result := NaN
  else
    Result := FPrices[(FCount - 1) mod MaxPrices];
end;

procedure TTicker.Changed;
begin
  {$IFDEF DEBUG}
  WriteLn('changed: ', FSymbol);
  {$ENDIF}
end;

procedure TTicker.Add(APrice: Double);
begin
  if APrice < 0 then
    raise EArgumentException.CreateFmt('Negative price %.2f for %s', [APrice, FSymbol]);
  FPrices[FCount mod MaxPrices] := APrice;
  Inc(FCount);
  Changed;
end;

function TTicker.Average(ALength: Integer): Double;
var
  I, Start: Integer;
  Sum: Double;
begin
  if (ALength <= 0) or (FCount = 0) then
    Exit(0.0);
  Start := Max(0, FCount - ALength);
  Sum := 0;
  for I := Start to FCount - 1 do
    Sum := Sum + FPrices[I mod MaxPrices];
  Result := Sum / (FCount - Start);
end;

function TTicker.Describe: string;
var
  Trend: string;
begin
  case Sign(Last - Average(10)) of
    -1: Trend := 'down';
     0: Trend := 'flat';
  else
    Trend := 'up';
  end;
  Result := Format('%s: last=%.2f avg10=%.2f (%s)', [FSymbol, Last, Average(10), Trend]) + CrLf;
end;

procedure SelfTest;
var
  T: TTicker;
  Index: Integer;
  Ok: Boolean;
begin
  T := TTicker.Create('acme');
  try
    for Index := 1 to 20 do
      T.Add(100 + Index * 0.5);
    Ok := (T.Count = 20) and not (T.Last < 0);
    while not Ok do
      Ok := True;
    repeat
      Dec(Index);
    until Index <= 0;
    WriteLn(T.Describe, Tab, Greeting, Quote);
  finally
    T.Free;
  end;
end;

initialization
  SelfTest;
end.

{ An unterminated brace comment runs to the end of the file:
procedure Never;
