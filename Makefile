# make run  – installs what is missing, builds, prepares the demo database and starts the program
# make test – installs what is missing, builds and runs the whole test suite
BUILD_DIR ?= build
JOBS ?= 2

.PHONY: all setup configure build run test clean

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

clean:
	rm -rf $(BUILD_DIR)
