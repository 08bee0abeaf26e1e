"""A small client of the DevTools protocol for driving a headless Chromium.

Chromium is started with a debugging port of its own choosing (read back from
the DevToolsActivePort file of its profile folder), the page target is reached
over a WebSocket (a minimal RFC 6455 client over a plain socket), and commands
go as JSON-RPC messages. Events that arrive while waiting are kept: console
messages and uncaught exceptions become the page's log, which every wait
quotes when it times out. Waits run in real time: the page's frame loop runs
on the browser's animation frames, which a virtual clock would starve.

Standard library only, so the tests need nothing beyond Debian's python3 and
chromium.
"""

import base64
import json
import os
import re
import select
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.parse
import urllib.request


class DevToolsError(Exception):
    """The browser, the protocol or a wait failed; the message says which."""


class WebSocket:
    """A client WebSocket carrying text messages (RFC 6455)."""

    def __init__(self, url, timeout=10.0):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme != "ws":
            raise DevToolsError(f"not a ws:// address: {url}")
        self._sock = socket.create_connection((parts.hostname, parts.port or 80), timeout=timeout)
        self._buffer = b""
        key = base64.b64encode(os.urandom(16)).decode()
        path = parts.path + (f"?{parts.query}" if parts.query else "")
        self._sock.sendall(
            (
                f"GET {path} HTTP/1.1\r\nHost: {parts.netloc}\r\nUpgrade: websocket\r\n"
                f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
            ).encode()
        )
        head = self._read_until(b"\r\n\r\n", time.monotonic() + timeout)
        status = head.split(b"\r\n", 1)[0]
        if b" 101 " not in status + b" ":
            raise DevToolsError(f"WebSocket handshake refused: {status.decode(errors='replace')}")

    def _fill(self, deadline):
        """Reads what the socket has; False when nothing came before the deadline."""
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([self._sock], [], [], left)[0]:
            return False
        chunk = self._sock.recv(1 << 20)
        if not chunk:
            raise DevToolsError("the browser closed the DevTools connection")
        self._buffer += chunk
        return True

    def _read_until(self, marker, deadline):
        while marker not in self._buffer:
            if not self._fill(deadline):
                raise DevToolsError("no WebSocket handshake answer from the browser")
        head, self._buffer = self._buffer.split(marker, 1)
        return head

    def _take(self, count, deadline):
        """Exactly `count` bytes, or None when the deadline passes first."""
        while len(self._buffer) < count:
            if not self._fill(deadline):
                return None
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def _send_frame(self, opcode, payload):
        head = bytes([0x80 | opcode])
        n = len(payload)
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 1 << 16:
            head += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self._sock.sendall(head + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def receive(self, timeout):
        """The next whole text message, or None when none arrives in `timeout` seconds.

        A frame that has begun to arrive is read to its end whatever the
        timeout, so a message is never cut in two.
        """
        deadline = time.monotonic() + timeout
        message = b""
        while True:
            head = self._take(2, deadline)
            if head is None:
                if message:
                    deadline = time.monotonic() + 30
                    continue
                return None
            late = time.monotonic() + 30
            fin, opcode, n = head[0] & 0x80, head[0] & 0x0F, head[1] & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._take(2, late) or b"\0\0")[0]
            elif n == 127:
                n = struct.unpack(">Q", self._take(8, late) or bytes(8))[0]
            if head[1] & 0x80:
                raise DevToolsError("the browser sent a masked frame")
            payload = self._take(n, late)
            if payload is None:
                raise DevToolsError("a WebSocket frame from the browser stopped half way")
            if opcode == 0x8:
                raise DevToolsError("the browser closed the DevTools connection")
            if opcode == 0x9:
                self._send_frame(0xA, payload)
                continue
            if opcode in (0x1, 0x2, 0x0):
                message += payload
                if fin:
                    return message.decode()

    def close(self):
        try:
            self._send_frame(0x8, b"")
        except OSError:
            pass
        self._sock.close()


class Page:
    """One page target: commands, its events and its log."""

    def __init__(self, ws_url):
        self._ws = WebSocket(ws_url)
        self._next_id = 0
        self._events = []
        self.log = []
        # The first uncaught exception since the last navigation: a wait stops at it.
        self.exception = None
        self.call("Runtime.enable")
        self.call("Log.enable")
        self.call("Page.enable")

    def close(self):
        self._ws.close()

    def _handle_event(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(_remote_text(arg) for arg in params.get("args", []))
            for line in text.splitlines() or [""]:
                self.log.append(line)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = _remote_text(details.get("exception", {})) or details.get("text", "")
            self.log.append(f"uncaught exception: {text}")
            self.exception = self.exception or text
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.log.append(f"browser {entry.get('level', '')}: {entry.get('text', '')} {entry.get('url', '')}".rstrip())
        self._events.append(message)

    def pump(self, seconds):
        """Takes in the events that arrive within `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            text = self._ws.receive(left)
            if text is None:
                return
            self._handle_event(json.loads(text))

    def call(self, method, timeout=30.0, **params):
        """Sends a command and returns its result; raises on an error answer."""
        self._next_id += 1
        wanted = self._next_id
        self._ws.send(json.dumps({"id": wanted, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            text = self._ws.receive(max(0.0, deadline - time.monotonic()))
            if text is None:
                raise DevToolsError(f"no answer to {method} within {timeout:g} s{self.log_tail()}")
            message = json.loads(text)
            if message.get("id") == wanted:
                if "error" in message:
                    raise DevToolsError(f"{method} failed: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self._handle_event(message)

    def log_tail(self, lines=15):
        if not self.log:
            return "\nthe page logged nothing"
        return "\nthe page's last log lines:\n  " + "\n  ".join(self.log[-lines:])

    def wait_for(self, condition, what, timeout):
        """Pumps events until `condition()` is true; raises naming `what` when the time
        is up, or at once when the page throws an exception nothing catches (a
        crashed game never gets there)."""
        deadline = time.monotonic() + timeout
        while True:
            result = condition()
            if result:
                return result
            if self.exception:
                raise DevToolsError(f"the page threw while waiting for {what}: {self.exception.splitlines()[0]}{self.log_tail(25)}")
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError(f"timed out after {timeout:g} s waiting for {what}{self.log_tail()}")
            self.pump(min(0.1, left))

    def wait_for_log(self, pattern, timeout, since=0):
        """The first log line from index `since` on that matches the regular expression."""
        regex = re.compile(pattern)

        def found():
            return next((line for line in self.log[since:] if regex.search(line)), None)

        return self.wait_for(found, f"a log line matching {pattern!r}", timeout)

    def evaluate(self, expression, await_promise=False, timeout=30.0):
        """The JSON value of a JavaScript expression in the page."""
        result = self.call(
            "Runtime.evaluate",
            timeout=timeout,
            expression=expression,
            returnByValue=True,
            awaitPromise=await_promise,
        )
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = _remote_text(details.get("exception", {})) or details.get("text", "")
            raise DevToolsError(f"evaluating {expression!r} threw: {text}")
        return result.get("result", {}).get("value")

    def navigate(self, url, timeout=30.0):
        self.log.clear()
        self.exception = None
        result = self.call("Page.navigate", url=url)
        if result.get("errorText"):
            raise DevToolsError(f"navigating to {url} failed: {result['errorText']}")
        self.wait_for_event("Page.loadEventFired", timeout)

    def reload(self, timeout=30.0):
        self.log.clear()
        self.exception = None
        self.call("Page.reload", ignoreCache=True)
        self.wait_for_event("Page.loadEventFired", timeout)

    def wait_for_event(self, method, timeout):
        start = len(self._events)

        def seen():
            return any(e.get("method") == method for e in self._events[start:])

        self.wait_for(seen, f"the event {method}", timeout)
        del self._events[:]

    def set_viewport(self, width, height, mobile=False):
        self.call(
            "Emulation.setDeviceMetricsOverride",
            width=width,
            height=height,
            deviceScaleFactor=1,
            mobile=mobile,
        )

    def screenshot(self):
        """The page as the user sees it, as PNG bytes."""
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    def touch(self, kind, points):
        """A touch event of fingers given as (id, x, y) in CSS pixels: touchStart
        and touchMove name every finger down after it (the browser presses or
        moves those that changed), touchEnd the fingers lifted."""
        self.call(
            "Input.dispatchTouchEvent",
            type=kind,
            touchPoints=[{"x": x, "y": y, "id": finger} for finger, x, y in points],
        )

    def mouse(self, kind, x, y):
        """A mouse event of the left button: kind is mousePressed, mouseReleased or mouseMoved."""
        button = "none" if kind == "mouseMoved" else "left"
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1)


def _remote_text(obj):
    """A console argument or exception as text."""
    if "value" in obj:
        value = obj["value"]
        return value if isinstance(value, str) else json.dumps(value)
    return obj.get("description") or obj.get("unserializableValue") or obj.get("type", "")


class Chromium:
    """A headless Chromium of its own profile, stopped and cleaned up on exit.

    Use as a context manager; `page` is the first tab, sized to the viewport.
    """

    def __init__(self, width=1280, height=720, executable=None, extra_args=()):
        self.width, self.height = width, height
        self.executable = executable or os.environ.get("CHROMIUM") or shutil.which("chromium") or "chromium"
        self.extra_args = list(extra_args)
        self.profile = None
        self.process = None
        self.page = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _start(self):
        self.profile = tempfile.mkdtemp(prefix="parking-chromium-")
        self._output = open(os.path.join(self.profile, "chromium.log"), "w+b")
        self.process = subprocess.Popen(
            [
                self.executable,
                "--headless=new",
                "--no-sandbox",
                # A container's /dev/shm is often too small for the renderer.
                "--disable-dev-shm-usage",
                "--use-gl=swiftshader",
                "--enable-unsafe-swiftshader",
                "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}",
                f"--window-size={self.width},{self.height}",
                "--no-first-run",
                "--no-default-browser-check",
                "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows",
                "--autoplay-policy=no-user-gesture-required",
                *self.extra_args,
                "about:blank",
            ],
            stdin=subprocess.DEVNULL,
            stdout=self._output,
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )
        port = self._wait_for_port(timeout=30)
        page_url = self._wait_for_page_target(port, timeout=15)
        self.page = Page(page_url)
        self.page.set_viewport(self.width, self.height)

    def _browser_output(self):
        self._output.flush()
        self._output.seek(0)
        lines = self._output.read().decode(errors="replace").splitlines()
        return "\n  ".join(lines[-15:]) or "(nothing)"

    def _wait_for_port(self, timeout):
        active = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise DevToolsError(
                    f"{self.executable} exited with status {self.process.returncode} before it opened its "
                    f"debugging port; its output:\n  {self._browser_output()}"
                )
            try:
                with open(active) as f:
                    first = f.readline().strip()
                if first.isdigit():
                    return int(first)
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        raise DevToolsError(f"{self.executable} wrote no DevToolsActivePort in {timeout} s; its output:\n  {self._browser_output()}")

    def _wait_for_page_target(self, port, timeout):
        deadline = time.monotonic() + timeout
        while True:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as answer:
                    targets = json.load(answer)
                pages = [t for t in targets if t.get("type") == "page" and "webSocketDebuggerUrl" in t]
                if pages:
                    return pages[0]["webSocketDebuggerUrl"]
            except OSError:
                pass
            if time.monotonic() > deadline:
                raise DevToolsError(f"the browser on port {port} showed no page target in {timeout} s")
            time.sleep(0.1)

    def close(self):
        if self.page:
            try:
                self.page.close()
            except OSError:
                pass
            self.page = None
        if self.process and self.process.poll() is None:
            try:
                os.killpg(self.process.pid, 15)
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            except ProcessLookupError:
                pass
        if self.process:
            # The renderer and GPU processes share the browser's process group.
            group = self.process.pid
            deadline = time.monotonic() + 5
            try:
                os.killpg(group, 9)
                while time.monotonic() < deadline:
                    os.killpg(group, 0)
                    time.sleep(0.05)
            except (ProcessLookupError, PermissionError):
                pass
        self.process = None
        if getattr(self, "_output", None):
            self._output.close()
            self._output = None
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None
