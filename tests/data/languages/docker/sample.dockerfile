# syntax=docker/dockerfile:1.7
# escape=\

# Build and run the harbour tide service.
# A comment line inside an instruction's continuation is dropped by the builder.

ARG PYTHON_VERSION=3.12
ARG DEBIAN_RELEASE=bookworm

FROM python:${PYTHON_VERSION}-slim-${DEBIAN_RELEASE} AS build
LABEL org.opencontainers.image.title="Harbour tides" \
      org.opencontainers.image.version="1.2.3" \
      maintainer="office@harbour.example"

ENV PIP_NO_CACHE_DIR=1 \
    PIP_DISABLE_PIP_VERSION_CHECK=on \
    APP_HOME=/opt/tides \
    PATH="/opt/tides/venv/bin:$PATH"

WORKDIR $APP_HOME

RUN set -eux; \
    apt-get update; \
    apt-get install -y --no-install-recommends \
        build-essential \
        libpq-dev \
        # git is only needed for the version string; it's removed below
        git \
    ; \
    rm -rf /var/lib/apt/lists/*

COPY requirements.txt ./
RUN python -m venv venv \
 && venv/bin/pip install -r requirements.txt \
 && echo "installed $(venv/bin/pip list | wc -l) packages"

COPY --chown=1000:1000 src/ src/
COPY --from=build /opt/tides/venv /opt/tides/venv
ADD https://tides.example/data/ports.csv data/ports.csv
ADD --checksum=sha256:24454f830cdb571e2c4ad15481119c43b3cafd48dd869a9b2945d1036d1dc68d \
    https://tides.example/data/tables.tar.gz /tmp/

RUN if [ -n "$DEBUG" ]; then \
        echo 'debug build: "quotes" in single quotes stay literal'; \
    elif [ "${MODE:-prod}" = "prod" ]; then \
        echo "production build for ${PYTHON_VERSION%.*}"; \
    else \
        echo "unknown mode: $MODE" >&2; exit 1; \
    fi

RUN for port in cowes yarmouth lymington; do \
      venv/bin/python -m tides.build --port "$port" --days 365 || exit 1; \
    done; \
    test -d data && chmod -R a+rX data   # trailing shell comment

RUN <<EOF
set -e
echo "a here-document: # not a comment, 'not a string'"
python -c 'print("hello from a heredoc")'
EOF

RUN --mount=type=cache,target=/root/.cache/pip \
    --mount=type=secret,id=netrc,target=/root/.netrc \
    venv/bin/pip install --upgrade pip==24.0

FROM debian:bookworm-slim
ARG UID=1000
ARG GID=1000
RUN groupadd --gid "$GID" tides \
 && useradd --uid "$UID" --gid "$GID" --home-dir /opt/tides --shell /usr/sbin/nologin tides

COPY --from=build --chown=tides:tides /opt/tides /opt/tides
COPY ["config/tides.toml", "/etc/tides/tides.toml"]

ENV TZ=Europe/London LANG=C.UTF-8
EXPOSE 8080/tcp 8443
VOLUME ["/var/lib/tides", "/var/log/tides"]
VOLUME /tmp/cache
USER tides:tides
WORKDIR /opt/tides
STOPSIGNAL SIGTERM

HEALTHCHECK --interval=30s --timeout=3s --start-period=5s --retries=3 \
  CMD curl -fsS http://localhost:8080/health || exit 1

ONBUILD COPY local-ports.csv /opt/tides/data/
ONBUILD RUN /opt/tides/venv/bin/python -m tides.build --extra data/local-ports.csv

SHELL ["/bin/bash", "-o", "pipefail", "-c"]
ENTRYPOINT ["/opt/tides/venv/bin/python", "-m", "tides"]
CMD ["--port", "cowes", "--listen", "0.0.0.0:8080"]

# Instructions are case-insensitive; upper case is only a convention.
from alpine:3.20 as tools
run apk add --no-cache curl jq \
    && echo "version: $(jq --version)"
copy --from=tools /usr/bin/jq /usr/local/bin/jq
cmd echo "shell form with $HOME and \"escaped\" quotes"
MAINTAINER Harbour Office <office@harbour.example>
LABEL maintainer "Harbour Office <office@harbour.example>"
RUN <<EOT
  if [ -d /opt/tides ]; then
    echo "ready"   # a script: its words are code
  fi
EOT
COPY <<EOF /etc/tides.conf
port = 8080
EOF
ENV OLD_STYLE value with spaces after the name
STOPSIGNAL 15
# An unterminated string runs to the end of the file: "like this
