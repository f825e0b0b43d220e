# make run  – installs what is missing, builds, prepares the demo database and starts the program
# make test – installs what is missing, builds and runs the whole test suite
# make install [PREFIX=/usr/local] [DESTDIR=…] – builds and installs the programs, the help and the desktop files
# make package – builds the Debian package kavenor_<version>_amd64.deb in the build folder
BUILD_DIR ?= build
PREFIX ?=
JOBS ?= 2

.PHONY: all setup configure build run test install package clean

all: build

setup:
	./scripts/setup-deps.sh

configure: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	./scripts/run.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=120000 \
		ctest --output-on-failure -j$(JOBS) --timeout 900

install: build
	cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
