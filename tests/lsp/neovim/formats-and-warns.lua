-- Run by run-neovim-test.sh inside `nvim --headless`: Neovim's LSP client (0.7 API) against
-- `quillmark --lsp` on demo.pas in $QM_DIR, compared with the command line's results there.
-- Every failure ends Neovim with a non-zero status and one line saying what failed.

local server = os.getenv('QM_SERVER')
local dir = os.getenv('QM_DIR')
local range_first, range_last = os.getenv('QM_RANGE'):match('^(%d+):(%d+)$')
range_first, range_last = tonumber(range_first), tonumber(range_last)
-- Generous: a sanitizer build of the server is several times slower.
local TIMEOUT = 15000

-- Neovim's own messages (a server that quit, say) go out on lines of their own.
vim.notify = function(message)
  io.stderr:write('nvim: ' .. tostring(message) .. '\n')
end

local function fail(fmt, ...)
  error({ failure = string.format(fmt, ...) })
end

local function expect_lines(what, got, want)
  if not vim.deep_equal(got, want) then
    fail('%s: the buffer differs from the command line\n--- buffer:\n%s\n--- command line:\n%s',
      what, table.concat(got, '\n'), table.concat(want, '\n'))
  end
end

local function main()
  vim.cmd('edit ' .. vim.fn.fnameescape(dir .. '/demo.pas'))
  local bufnr = vim.api.nvim_get_current_buf()
  local original = vim.api.nvim_buf_get_lines(bufnr, 0, -1, true)

  local exited
  local client_id = vim.lsp.start_client({
    name = 'quillmark',
    cmd = { server, '--lsp' },
    root_dir = dir,
    -- Without filetype detection Neovim would send an empty languageId.
    get_language_id = function() return 'pascal' end,
    on_exit = function(code, signal) exited = { code = code, signal = signal } end,
  })
  if not client_id then fail('the language server could not be started') end
  local client = vim.lsp.get_client_by_id(client_id)

  -- Waits for cond(), failing with `what` on timeout or when the server has gone.
  local function wait_for(what, cond)
    local ok = vim.wait(TIMEOUT, function() return cond() or exited ~= nil end, 20)
    if exited and not cond() then
      fail('the server exited (code %d, signal %d) while waiting for %s',
        exited.code, exited.signal, what)
    end
    if not ok then fail('no %s within %d ms', what, TIMEOUT) end
  end

  -- Not client.request_sync: that one waits out its whole timeout when the server has died.
  local function request(method, params)
    local response
    if not client.request(method, params, function(err, result)
          response = { err = err, result = result }
        end, bufnr) then
      fail('%s could not be sent', method)
    end
    wait_for('answer to ' .. method, function() return response ~= nil end)
    if response.err then fail('%s: error %s', method, vim.inspect(response.err)) end
    if type(response.result) ~= 'table' then
      fail('%s: no list of edits but %s', method, vim.inspect(response.result))
    end
    vim.lsp.util.apply_text_edits(response.result, bufnr, client.offset_encoding)
    return vim.api.nvim_buf_get_lines(bufnr, 0, -1, true)
  end

  wait_for('answer to initialize', function() return client.initialized end)
  if not vim.lsp.buf_attach_client(bufnr, client_id) then fail('could not attach the buffer') end
  local caps = client.resolved_capabilities
  if not (caps.document_formatting and caps.document_range_formatting) then
    fail('formatting not advertised: %s', vim.inspect(client.server_capabilities))
  end

  -- The warning of the opened document, where the command line puts it.
  local warning = vim.fn.readfile(dir .. '/warnings.expected')[1] or ''
  local want_line, want_message = warning:match('line (%d+): (.*)$')
  if not want_line then fail('the command line gives no warning for the fixture') end
  want_line = tonumber(want_line)
  wait_for('diagnostic after didOpen', function() return #vim.diagnostic.get(bufnr) > 0 end)
  local diagnostics = vim.diagnostic.get(bufnr)
  local d = diagnostics[1]
  if #diagnostics ~= 1 or d.severity ~= vim.diagnostic.severity.WARN or d.source ~= 'quillmark'
      or d.lnum ~= want_line - 1 or not d.message:find(want_message, 1, true) then
    local seen = {}
    for _, g in ipairs(diagnostics) do
      table.insert(seen, string.format('line %d severity %d source %s: %s', g.lnum + 1,
        g.severity, tostring(g.source), g.message))
    end
    fail('one warning (severity %d) from quillmark on line %d "%s" expected; got [%s]',
      vim.diagnostic.severity.WARN, want_line, want_message, table.concat(seen, '; '))
  end

  -- The FormattingOptions sent are those of -u NONE, tabs of 8: the project's settings must
  -- count, not the editor's, or the editor and `quillmark --check` in CI would disagree.
  -- A range of whole lines, as a selection from the start of the first line to the end of
  -- the last one sends it.
  local params = vim.lsp.util.make_given_range_params({ range_first, 0 },
    { range_last, #original[range_last] - 1 }, bufnr, client.offset_encoding)
  params.options = vim.lsp.util.make_formatting_params().options
  local got = request('textDocument/rangeFormatting', params)
  expect_lines('range formatting', got, vim.fn.readfile(dir .. '/range.expected'))
  -- Independently of the command line: the lines around the range stay as they were.
  local tail = #original - range_last
  expect_lines('lines before the range', vim.list_slice(got, 1, range_first - 1),
    vim.list_slice(original, 1, range_first - 1))
  expect_lines('lines after the range', vim.list_slice(got, #got - tail + 1, #got),
    vim.list_slice(original, range_last + 1, #original))
  if vim.deep_equal(vim.list_slice(got, range_first, #got - tail),
      vim.list_slice(original, range_first, range_last)) then
    fail('range formatting left the range as it was')
  end

  -- Back to the original text (a full didChange), then the whole document.
  vim.api.nvim_buf_set_lines(bufnr, 0, -1, true, original)
  got = request('textDocument/formatting', vim.lsp.util.make_formatting_params())
  if vim.deep_equal(got, original) then fail('formatting left the document as it was') end
  expect_lines('formatting', got, vim.fn.readfile(dir .. '/full.expected'))

  -- The case gets its else: the debounced didChange must clear the warning.
  vim.api.nvim_buf_set_lines(bufnr, want_line - 1, want_line - 1, true,
    { '  else', '    Choice := 0;' })
  wait_for('clearing of the warning after the edit',
    function() return #vim.diagnostic.get(bufnr) == 0 end)

  client.stop()
  wait_for('exit after shutdown', function() return exited ~= nil end)
  if exited.code ~= 0 or exited.signal ~= 0 then
    fail('after shutdown and exit the server ended with code %d, signal %d', exited.code,
      exited.signal)
  end
end

local ok, err = xpcall(main, function(e)
  if type(e) == 'table' and e.failure then return e.failure end
  return 'Lua error: ' .. debug.traceback(tostring(e), 2)
end)
if ok then
  io.stdout:write('Neovim formats whole and range, shows and clears the warning\n')
  vim.cmd('qall!')
else
  -- A blank line first: Neovim ends its own error messages without one.
  io.stderr:write('\nFAIL: ' .. err .. '\n')
  vim.cmd('cquit 1')
end
