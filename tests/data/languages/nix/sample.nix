# Package and module for the catalogue indexer.
/* Build with:
     nix-build -A catalogue-indexer
   or from the flake. */
{ lib
, stdenv
, fetchFromGitHub
, python3
, makeWrapper
, withIcu ? true
, icu ? null
, ...
}@args:

assert withIcu -> icu != null;

let
  version = "2.4.1";
  pythonEnv = python3.withPackages (ps: with ps; [ lxml requests ]);
  # A name may hold hyphens and primes; "in" inside one is no keyword.
  join-in-order = builtins.concatStringsSep ", ";
  step' = x: x + 1;
  ratio = 0.75;
  big = 1.5e3;
  localSrc = ./src/indexer;
  homeConf = ~/.config/catalogue;
  channelPkgs = import <nixpkgs> { };
  inherit (lib) optional optionals mkIf;
in
stdenv.mkDerivation rec {
  pname = "catalogue-indexer";
  inherit version;

  src = fetchFromGitHub {
    owner = "example-library";
    repo = pname;
    rev = "v${version}";
    hash = "sha256-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
  };

  nativeBuildInputs = [ makeWrapper ];
  buildInputs = [ pythonEnv ] ++ optional withIcu icu;

  # Strings: escapes, interpolations holding quotes, and a "#" that is text.
  greeting = "Hello \"reader\", ${lib.toUpper "shelf #3"} costs \$5\n";
  nested = "${if withIcu then "icu-${icu.version}" else "plain"}";
  notAComment = "http://example.org/#top";

  postPatch = ''
    substituteInPlace setup.py \
      --replace-fail "version='0.0.0'" "version='${version}'"
    # this line is shell text inside the string, not a Nix comment
    echo "''${HOME} stays literal, ''' is two quotes, ''\n is a newline"
    echo '${join-in-order [ "a" "b" ]}'
  '';

  installPhase = ''
    runHook preInstall
    mkdir -p $out/bin $out/share/catalogue
    cp -r ${localSrc}/* $out/share/catalogue/
    makeWrapper ${pythonEnv}/bin/python $out/bin/catalogue-indexer \
      --add-flags "$out/share/catalogue/main.py" \
      --set CATALOGUE_FLAVOUR ${if withIcu then "icu" else "plain"}
    runHook postInstall
  '';

  doCheck = true;
  checkPhase = ''
    ${pythonEnv}/bin/python -m pytest tests/ -k "not network"
  '';

  passthru.tests = {
    smoke = stdenv.mkDerivation {
      name = "catalogue-smoke";
      buildCommand = ''
        ${lib.concatMapStrings (f: ''
          echo checking ${f}
        '') [ "a.xml" "b.xml" ]}
        touch $out
      '';
    };
  };

  meta = with lib; {
    description = "Indexer for the lending library's catalogue";
    homepage = "https://example.org/catalogue";
    license = licenses.mit;
    maintainers = [ ];
    platforms = platforms.unix;
    broken = stdenv.isDarwin && !withIcu;
  };
}

# A NixOS module in the same file, as an example only.
// {
  module = { config, lib, pkgs, ... }:
    let cfg = config.services.catalogue-indexer;
    in {
      options.services.catalogue-indexer = {
        enable = lib.mkEnableOption "the catalogue indexer";
        threads = lib.mkOption {
          type = lib.types.ints.positive;
          default = 4;
          description = ''
            Worker threads. Values over ${toString 16} are capped.
          '';
        };
      };
      config = mkIf cfg.enable {
        systemd.services.catalogue-indexer = {
          wantedBy = [ "multi-user.target" ];
          serviceConfig.ExecStart = "${pkgs.catalogue-indexer}/bin/catalogue-indexer -t ${toString cfg.threads}";
          environment = removeAttrs { A = "1"; B = null; } [ "B" ];
        };
        assertions = map (n: { assertion = n > 0; message = "bad ${toString n}"; }) [ 1 2 ];
        warnings = if cfg.threads > 16 then [ "capped" ] else [ ];
      };
    };
  broken = abort "unterminated string follows";
  tail = "never closed
